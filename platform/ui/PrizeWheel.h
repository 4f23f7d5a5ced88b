#pragma once
// PrizeWheel: a wheel of prize pieces that spins and stops on one of them, chosen by weight. It sits
// on an interface element; each piece may have a view (a child element: its coloured disc and label)
// that the wheel places on a circle around its centre as it turns, so the turning shows without
// rotated drawing.
//
// Rules:
//  W1. A piece is chosen with probability chance / (sum of the chances); a piece whose chance is 0
//      or below (or not a number) is never chosen. With no piece that can be chosen, Spin refuses:
//      it returns false and logs the warning "PrizeWheel: no piece can be chosen".
//  W2. A spin turns the wheel clockwise by `spinTurns` whole turns plus what brings the chosen
//      piece's centre under the pointer at the top, over `spinDuration` seconds of scaled time,
//      eased by `spinEase`. The angle only grows: the wheel never turns back.
//  W3. onSpinStart runs inside Spin, once the spin has begun (IsSpinning() is true by then);
//      onSpinEnd runs with a copy of the chosen piece once the wheel has stopped (IsSpinning() is
//      false by then, so the callback may start the next spin). Spin while a spin runs is refused
//      (false, nothing called).
//  W4. Piece i's home is i * 360 / n degrees clockwise from the top; with the wheel turned by
//      angle() degrees clockwise it shows at home + angle. Its view is centred on the circle of
//      `radius` canvas units around the wheel's centre at that angle and stays upright.
//  W5. A wheel destroyed or deactivated mid-spin ends the spin silently: no end callback.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace Platform {

class RectTransform;

struct PrizeWheelPiece {
    std::string label;
    // What the piece is worth to the game (coins, say).
    int Amount = 0;
    // Relative weight of the piece being chosen (W1); default 1.
    float chance = 1.0f;
    // The colour of its view.
    Color color = Color::white();
};

class PrizeWheel final : public Behaviour {
  public:
    std::vector<PrizeWheelPiece> pieces;
    // One per piece, in piece order (optional; a missing or destroyed view is skipped). Children of
    // the wheel's element, anchored at its centre.
    std::vector<Ref<RectTransform>> pieceViews;
    // Canvas units from the wheel's centre to the centre of each piece view; default 300.
    float radius = 300.0f;
    // Seconds of one spin; default 4.
    float spinDuration = 4.0f;
    // Whole turns before the wheel settles; default 5.
    int spinTurns = 5;
    Ease spinEase = Ease::OutQuart;

    // The two callback slots (W3).
    std::function<void()> onSpinStart;
    std::function<void(const PrizeWheelPiece&)> onSpinEnd;

    void OnEnable() override;
    void OnDisable() override;

    // Starts a spin that stops on a piece chosen by weight (W1, W2). False when refused.
    bool Spin();
    // Starts a spin that stops on piece `index` (scripted outcomes); false when out of range or
    // while a spin runs.
    bool SpinTo(int index);
    // A piece index chosen by weight (W1), or -1 when none can be chosen. Draws from Platform::Random.
    [[nodiscard]] int PickPiece() const;

    [[nodiscard]] bool IsSpinning() const;
    // Degrees turned clockwise since the wheel was made (W4).
    [[nodiscard]] float angle() const { return _angle; }
    void SetAngle(float degrees);
    // The piece under the pointer now (nearest to the top), or -1 without pieces.
    [[nodiscard]] int PieceAtPointer() const;
    // The piece the running or last spin stops on, or -1 before the first spin.
    [[nodiscard]] int chosenIndex() const { return _chosen; }
    // Where piece i's view is centred, in canvas units from the wheel's centre (W4).
    [[nodiscard]] Vector2 PiecePosition(int index) const;
    // Places every piece view for the current angle.
    void LayoutPieces();

  private:
    [[nodiscard]] float Step() const;
    void Finish();

    float _angle = 0.0f;
    int _chosen = -1;
    Tween _spin;
};

}  // namespace Platform
