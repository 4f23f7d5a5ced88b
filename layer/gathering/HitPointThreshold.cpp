/*
 * Turns authored damage increments into running totals, then counts payouts by comparing step
 * indexes; Initialize has to run first, as the lookups read the computed list alone.
 */
#include "layer/gathering/HitPointThreshold.h"

namespace Corvane::TillrunEngine::Gathering {

void HitPointThreshold::Initialize() {
    _totalHitPoint = 0;
    _calculatedValue.clear();
    _calculatedValue.reserve(_value.size());
    for (const Threshold& step : _value) {
        _totalHitPoint += step.HitPoint;
        _calculatedValue.push_back({_totalHitPoint, step.ItemSpawnCount});
    }
}

int HitPointThreshold::StepAt(int hitPoint) const {
    int found = -1;
    for (int i = 0, n = static_cast<int>(_calculatedValue.size()); i < n; ++i)
        if (_calculatedValue[static_cast<std::size_t>(i)].HitPoint <= hitPoint) found = i;
    return found;
}

int HitPointThreshold::GetOutputCount(int from, int to) const {
    // Steps of 10, 20 and 30 total 10, 30 and 60: a hit from 5 to 35 gives f = -1 and t = 1, so
    // steps 0 and 1 pay.
    const int f = StepAt(from);
    const int t = StepAt(to);
    int count = 0;
    for (int i = f + 1; i <= t; ++i) count += _calculatedValue[static_cast<std::size_t>(i)].ItemSpawnCount;
    return count;
}

}  // namespace Corvane::TillrunEngine::Gathering
