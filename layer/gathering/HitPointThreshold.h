#pragma once
// HitPointThreshold: the damage steps of a kind of gatherable source. Damage counts up from 0 (fresh)
// to the maximum (depleted); each authored step is the damage from the previous step to this one and
// the number of items thrown when the step is reached.
//
// Rules:
//   H1. Initialize computes the cumulative steps: step i reaches _value[0].HitPoint + ... +
//       _value[i].HitPoint and keeps its own ItemSpawnCount; _totalHitPoint is the last cumulative
//       value (0 without steps).
//   H2. GetOutputCount(from, to) sums the ItemSpawnCount of every step whose cumulative value lies in
//       the half-open range (from, to]: each step pays once, however many one hit crosses; nothing
//       when to <= from. A first step of HitPoint 0 never pays, as a fresh source already stands on it.
//   H3. GetMaxHitPoint is the cumulative value of the last step; without steps there is no maximum
//       (an authoring fault) and it reads 0.
#include <vector>

namespace Corvane::TillrunEngine::Gathering {

class HitPointThreshold {
  public:
    struct Threshold {
        int HitPoint = 0;        // damage (authored: from the previous step; computed: cumulative)
        int ItemSpawnCount = 0;  // items thrown when the step is reached
    };

    HitPointThreshold() = default;
    explicit HitPointThreshold(std::vector<Threshold> steps) : _value(std::move(steps)) {}

    void Initialize();
    [[nodiscard]] int GetOutputCount(int from, int to) const;
    [[nodiscard]] int GetMaxHitPoint() const {
        return _calculatedValue.empty() ? 0 : _calculatedValue.back().HitPoint;
    }

    [[nodiscard]] const std::vector<Threshold>& Value() const { return _value; }
    [[nodiscard]] const std::vector<Threshold>& CalculatedValue() const { return _calculatedValue; }
    [[nodiscard]] int TotalHitPoint() const { return _totalHitPoint; }

  private:
    // The highest step index whose cumulative value is at most `hitPoint`, or -1.
    [[nodiscard]] int StepAt(int hitPoint) const;

    std::vector<Threshold> _value;            // authored
    std::vector<Threshold> _calculatedValue;  // computed by Initialize (H1)
    int _totalHitPoint = 0;
};

}  // namespace Corvane::TillrunEngine::Gathering
