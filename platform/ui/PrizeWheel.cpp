#include "platform/ui/PrizeWheel.h"

#include <cmath>

#include "platform/core/Debug.h"
#include "platform/core/Mathf.h"
#include "platform/core/Random.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"

namespace Platform {

namespace {
bool Eligible(const PrizeWheelPiece& p) {
    return std::isfinite(p.chance) && p.chance > 0.0f;
}
}  // namespace

void PrizeWheel::OnEnable() {
    LayoutPieces();
}

void PrizeWheel::OnDisable() {
    // W5: an interrupted spin does not report; the wheel stays where it was.
    if (_spin.IsActive()) _spin.Kill();
}

float PrizeWheel::Step() const {
    return pieces.empty() ? 360.0f : 360.0f / static_cast<float>(pieces.size());
}

int PrizeWheel::PickPiece() const {
    float total = 0.0f;
    int last = -1;
    for (int i = 0; i < static_cast<int>(pieces.size()); ++i) {
        if (!Eligible(pieces[i])) continue;
        total += pieces[i].chance;
        last = i;
    }
    if (last < 0) return -1;
    float r = Random::Range(0.0f, total);
    for (int i = 0; i < static_cast<int>(pieces.size()); ++i) {
        if (!Eligible(pieces[i])) continue;
        if (r < pieces[i].chance) return i;
        r -= pieces[i].chance;
    }
    return last;  // r landed exactly on the total
}

bool PrizeWheel::Spin() {
    if (IsSpinning()) return false;
    const int index = PickPiece();
    if (index < 0) {
        Debug::LogWarning("PrizeWheel: no piece can be chosen", this);
        return false;
    }
    return SpinTo(index);
}

bool PrizeWheel::SpinTo(int index) {
    if (IsSpinning() || index < 0 || index >= static_cast<int>(pieces.size())) return false;
    _chosen = index;
    // W2/W4: the piece shows at home + angle; it is under the pointer when that is a whole turn.
    const float home = static_cast<float>(index) * Step();
    float rest = std::fmod(-(home + _angle), 360.0f);
    if (rest < 0.0f) rest += 360.0f;
    const float end = _angle + static_cast<float>(std::max(spinTurns, 0)) * 360.0f + rest;
    Ref<PrizeWheel> self(this);
    _spin = Tweens::Float(_angle, end, std::max(spinDuration, 0.0f), [self](float a) {
        if (PrizeWheel* w = self.get()) w->SetAngle(a);
    });
    _spin.SetEase(spinEase).SetTarget(this).OnComplete([self] {
        if (PrizeWheel* w = self.get()) w->Finish();
    });
    if (onSpinStart) onSpinStart();
    return true;
}

void PrizeWheel::Finish() {
    _spin = Tween();
    if (_chosen < 0 || _chosen >= static_cast<int>(pieces.size())) return;
    const PrizeWheelPiece piece = pieces[_chosen];  // the callback may change the list
    if (onSpinEnd) onSpinEnd(piece);
}

bool PrizeWheel::IsSpinning() const {
    return _spin.IsActive();
}

void PrizeWheel::SetAngle(float degrees) {
    _angle = degrees;
    LayoutPieces();
}

int PrizeWheel::PieceAtPointer() const {
    if (pieces.empty()) return -1;
    // The piece whose shown angle is nearest a whole turn.
    float shown = std::fmod(-_angle, 360.0f);
    if (shown < 0.0f) shown += 360.0f;
    const int n = static_cast<int>(pieces.size());
    return static_cast<int>(std::lround(shown / Step())) % n;
}

Vector2 PrizeWheel::PiecePosition(int index) const {
    const float a = (static_cast<float>(index) * Step() + _angle) * Mathf::Deg2Rad;
    // Clockwise from the top: x grows to the right, y falls.
    return {radius * std::sin(a), radius * std::cos(a)};
}

void PrizeWheel::LayoutPieces() {
    const int n = std::min(static_cast<int>(pieceViews.size()), static_cast<int>(pieces.size()));
    for (int i = 0; i < n; ++i) {
        if (RectTransform* view = pieceViews[i].get()) view->SetAnchoredPosition(PiecePosition(i));
    }
}

}  // namespace Platform
