// Sections: queries, settings, callbacks, control, sequence building. Each operation finds the
// current engine's manager and checks the handle's generation before touching anything.
#include <algorithm>
#include <string>

#include "platform/core/Debug.h"
#include "platform/tween/TweenManager.h"

namespace Platform {

// ---- queries ----

bool Tween::IsActive() const {
    TweenManager* m = TweenManager::Current();
    // Resolve gives slot 0 for a handle that no longer matches a live tween, so 0 serves as "none"
    // throughout these methods.
    return m && m->Resolve(*this) != 0;
}

bool Tween::IsPlaying() const {
    TweenManager* m = TweenManager::Current();
    const std::uint32_t i = m ? m->Resolve(*this) : 0;
    // The test of i comes first: it is 0 both without a manager and for a stale handle, and the
    // slot must not be read in either case.
    return i && (m->HotOf(i).flags & TweenManager::kPlaying);
}

bool Tween::IsComplete() const {
    TweenManager* m = TweenManager::Current();
    const std::uint32_t i = m ? m->Resolve(*this) : 0;
    return i && (m->HotOf(i).flags & TweenManager::kComplete);
}

bool Tween::IsNested() const {
    TweenManager* m = TweenManager::Current();
    const std::uint32_t i = m ? m->Resolve(*this) : 0;
    return i && (m->HotOf(i).flags & TweenManager::kNested);
}

float Tween::duration() const {
    TweenManager* m = TweenManager::Current();
    const std::uint32_t i = m ? m->Resolve(*this) : 0;
    return i ? m->HotOf(i).duration : 0.0f;
}

float Tween::elapsed() const {
    TweenManager* m = TweenManager::Current();
    const std::uint32_t i = m ? m->Resolve(*this) : 0;
    // Starts at minus the delay, so a tween with a 2 s delay reads -2 before its first advance.
    return i ? m->HotOf(i).position : 0.0f;
}

int Tween::completedLoops() const {
    TweenManager* m = TweenManager::Current();
    const std::uint32_t i = m ? m->Resolve(*this) : 0;
    return i ? m->HotOf(i).completedLoops : 0;
}

int Tween::loops() const {
    TweenManager* m = TweenManager::Current();
    const std::uint32_t i = m ? m->Resolve(*this) : 0;
    // 0 tells an inactive handle apart, since SetLoops never stores 0; -1 means forever.
    return i ? m->HotOf(i).loops : 0;
}

Ease Tween::ease() const {
    TweenManager* m = TweenManager::Current();
    const std::uint32_t i = m ? m->Resolve(*this) : 0;
    return i ? m->HotOf(i).ease : Ease::Unset;
}

// ---- settings ----

Tween& Tween::SetEase(Ease ease) {
    // Replaces the parameters as well as the curve: an amplitude or period set earlier goes back
    // to the defaults.
    return SetEase(ease, kDefaultOvershoot, 0.0f);
}

Tween& Tween::SetEase(Ease ease, float overshootOrAmplitude) {
    return SetEase(ease, overshootOrAmplitude, 0.0f);
}

// The other two overloads end here. There is no check for a started or nested tween, so the curve
// can be changed in mid-flight and inside a sequence.
Tween& Tween::SetEase(Ease ease, float amplitude, float period) {
    TweenManager* m = TweenManager::Current();
    if (const std::uint32_t i = m ? m->Resolve(*this) : 0) {
        auto& h = m->HotOf(i);
        // The default is settled here because EaseEvaluate treats Unset as OutQuad whatever the
        // kind of tween, which would be wrong for a sequence or a jump.
        if (ease == Ease::Unset) {
            const bool linearByDefault =
                h.kind == TweenManager::Kind::Sequence || h.kind == TweenManager::Kind::Jump;
            ease = linearByDefault ? Ease::Linear : Ease::OutQuad;
        }
        h.ease = ease;
        m->WarmOf(i).easeParams = EaseParams{amplitude, period};
    }
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    TweenManager* m = TweenManager::Current();
    // Nested tweens are refused because PlaceInSequence has already measured the child and laid
    // out the timeline around that length. SetDelay is closed to them for the same reason.
    if (const std::uint32_t i = m ? m->ResolveTopLevel(*this, "SetLoops") : 0) {
        auto& h = m->HotOf(i);
        if (h.flags & TweenManager::kStarted) {
            Debug::LogWarning("Tween: SetLoops after the tween started is ignored");
            return *this;
        }
        // A stored count is either -1 or at least 1: SetLoops(-5) stores -1 and SetLoops(0) stores
        // 1.
        h.loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        h.loopType = type;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    TweenManager* m = TweenManager::Current();
    if (const std::uint32_t i = m ? m->ResolveTopLevel(*this, "SetDelay") : 0) {
        auto& h = m->HotOf(i);
        if (h.flags & TweenManager::kStarted) {
            Debug::LogWarning("Tween: SetDelay after the tween started is ignored");
            return *this;
        }
        const float d = seconds > 0.0f ? seconds : 0.0f;
        // Takes the old delay out and puts the new one in, so a second call replaces the first:
        // from position 0, a delay of 2 gives -2, and a later 0.5 gives -2 + 2 - 0.5 = -0.5. The
        // old delay has to be read before the next line overwrites it.
        h.position += m->WarmOf(i).delay - d;  // position runs from −delay up to 0
        m->WarmOf(i).delay = d;
    }
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    TweenManager* m = TweenManager::Current();
    // Plain Resolve, so a tween already placed in a sequence can still be made relative until it
    // starts.
    if (const std::uint32_t i = m ? m->Resolve(*this) : 0) {
        auto& h = m->HotOf(i);
        if (h.flags & TweenManager::kStarted) {
            Debug::LogWarning("Tween: SetRelative after the tween started is ignored");
            return *this;
        }
        // The ~ operator promotes the flag to int, so the mask is cast back to 16 bits before it
        // is applied.
        if (relative)
            h.flags |= TweenManager::kRelative;
        else
            h.flags &= static_cast<std::uint16_t>(~TweenManager::kRelative);
    }
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    TweenManager* m = TweenManager::Current();
    // Allowed at any time, also after the start. With auto-kill off, a completed tween keeps its
    // slot until it is killed.
    if (const std::uint32_t i = m ? m->Resolve(*this) : 0) {
        auto& h = m->HotOf(i);
        if (autoKill)
            h.flags |= TweenManager::kAutoKill;
        else
            h.flags &= static_cast<std::uint16_t>(~TweenManager::kAutoKill);
    }
    return *this;
}

Tween& Tween::SetUpdate(bool ignoreTimeScale) {
    TweenManager* m = TweenManager::Current();
    if (const std::uint32_t i = m ? m->Resolve(*this) : 0) {
        auto& h = m->HotOf(i);
        if (ignoreTimeScale)
            h.flags |= TweenManager::kUnscaled;
        else
            h.flags &= static_cast<std::uint16_t>(~TweenManager::kUnscaled);
    }
    return *this;
}

Tween& Tween::SetTarget(const Object* target) {
    TweenManager* m = TweenManager::Current();
    if (const std::uint32_t i = m ? m->Resolve(*this) : 0) {
        auto& h = m->HotOf(i);
        const auto k = h.kind;
        // These kinds move the transform held in target, so replacing it would point the motion at
        // another object.
        if (k == TweenManager::Kind::Lerp || k == TweenManager::Kind::Jump ||
            k == TweenManager::Kind::Punch || k == TweenManager::Kind::Shake) {
            Debug::LogWarning(
                "Tween: a transform motion keeps its transform as its target; SetTarget is ignored");
            return *this;
        }
        h.target = const_cast<Object*>(target);  // identity only: never written through for these kinds
        // The id is read from the object now, so target must be alive or null at this call. Null
        // clears both the pointer and the id.
        h.targetId = target ? target->id() : ObjectId{};
    }
    return *this;
}

// ---- callbacks ----

Tween& Tween::OnComplete(std::function<void()> callback) {
    TweenManager* m = TweenManager::Current();
    // Replaces any earlier callback, and an empty function removes it. On an inactive handle the
    // callback is dropped without being run.
    if (const std::uint32_t i = m ? m->Resolve(*this) : 0) m->CallbacksOf(i).onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    TweenManager* m = TweenManager::Current();
    if (const std::uint32_t i = m ? m->Resolve(*this) : 0) {
        auto& h = m->HotOf(i);
        // The flag mirrors whether an update callback is set, so the two must change together. It
        // is worked out before the move below, after which callback no longer holds a dependable
        // value.
        if (callback)
            h.flags |= TweenManager::kHasOnUpdate;
        else
            h.flags &= static_cast<std::uint16_t>(~TweenManager::kHasOnUpdate);
        m->CallbacksOf(i).onUpdate = std::move(callback);
    }
    return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
    TweenManager* m = TweenManager::Current();
    if (const std::uint32_t i = m ? m->Resolve(*this) : 0) m->CallbacksOf(i).onKill = std::move(callback);
    return *this;
}

// ---- control ----

void Tween::Play() {
    TweenManager* m = TweenManager::Current();
    if (const std::uint32_t i = m ? m->ResolveTopLevel(*this, "Play") : 0) {
        auto& h = m->HotOf(i);
        // A completed tween is left as it is; Restart is the way to play it again.
        if (!(h.flags & TweenManager::kComplete)) h.flags |= TweenManager::kPlaying;
    }
}

void Tween::Pause() {
    TweenManager* m = TweenManager::Current();
    if (const std::uint32_t i = m ? m->ResolveTopLevel(*this, "Pause") : 0) {
        m->HotOf(i).flags &= static_cast<std::uint16_t>(~TweenManager::kPlaying);
    }
}

void Tween::Restart(bool includeDelay) {
    TweenManager* m = TweenManager::Current();
    if (const std::uint32_t i = m ? m->ResolveTopLevel(*this, "Restart") : 0) {
        // Restart, Kill and Complete share this pattern: the slot work runs with _depth raised,
        // and Flush is called once it is lowered again. It is a counter and not a flag, so if a
        // callback calls one of these methods meanwhile, the inner call leaves the outer level in
        // place. Keep the pairs balanced and Flush last.
        ++m->_depth;
        m->RestartSlot(i, includeDelay);
        --m->_depth;
        m->Flush();
    }
}

void Tween::Kill(bool complete) {
    TweenManager* m = TweenManager::Current();
    if (const std::uint32_t i = m ? m->ResolveTopLevel(*this, "Kill") : 0) {
        ++m->_depth;
        // Completing has to come first, while the tween still owns its slot and its end value can
        // be written. It runs with callbacks on, unlike Complete, where the caller chooses.
        if (complete) m->CompleteSlot(i, true);
        m->KillSlot(i, true);
        --m->_depth;
        m->Flush();
    }
}

void Tween::Complete(bool withCallbacks) {
    TweenManager* m = TweenManager::Current();
    if (const std::uint32_t i = m ? m->ResolveTopLevel(*this, "Complete") : 0) {
        ++m->_depth;
        m->CompleteSlot(i, withCallbacks);
        --m->_depth;
        m->Flush();
    }
}

// ---- sequence building ----

void TweenManager::PlaceInSequence(const Tween& seqHandle, const Tween& childHandle, Placement where,
                                   float at) {
    // A dead handle or one that is not a sequence ends the call without a message. This and the
    // refusals below come before the first write, so a refused child keeps its settings and stays
    // outside the sequence.
    const std::uint32_t seq = Resolve(seqHandle);
    if (!seq || HotOf(seq).kind != Kind::Sequence) return;
    Hot& s = HotOf(seq);
    Warm& sw = WarmOf(seq);
    const std::uint32_t child = Resolve(childHandle);
    if (s.flags & kStarted) {
        Debug::LogError("Sequence: tweens can only be added before the sequence starts");
        return;
    }
    if (!child) {
        Debug::LogError("Sequence: the tween to add is not active");
        return;
    }
    Hot& c = HotOf(child);
    // A tween has one parent and one pair of sibling links, so it can sit in one sequence only; a
    // sequence placed in itself would make its own links circular.
    if (child == seq || (c.flags & kNested)) {
        Debug::LogError("Sequence: the tween is already inside a sequence");
        return;
    }
    if (c.flags & kStarted) {
        Debug::LogError("Sequence: a tween that has already started cannot be placed in a sequence");
        return;
    }
    // An endless child has no finite length to lay on the timeline. The count must be corrected
    // before FullDuration is asked for below.
    if (c.loops < 0) {
        Debug::LogWarning(
            "Sequence: a tween that loops forever cannot be placed in a sequence; it plays once");
        c.loops = 1;
    }
    Warm& cw = WarmOf(child);
    // The space taken on the timeline includes the child's delay: a delay of 0.5 and a full
    // duration of 1 take 1.5 s.
    const float length = cw.delay + FullDuration(child);
    // Only Insert reads the at passed in; the other placements work out their own.
    switch (where) {
        case Placement::Append:
            at = s.duration;
            break;
        case Placement::Join:
            // The start of the last tween's space, before its delay, so the delays of joined
            // tweens all count from the same moment.
            at = sw.lastInsert;
            break;
        case Placement::Insert:
            at = at > 0.0f ? at : 0.0f;
            break;
        case Placement::Prepend:
            at = 0.0f;
            // Everything already placed moves later by the new length, and the timeline grows by
            // as much, which keeps gaps and trailing intervals intact. The std::max further down
            // then changes nothing, because at is 0.
            for (std::uint32_t k = sw.firstChild; k; k = WarmOf(k).nextSibling)
                WarmOf(k).sequenceStart += length;
            s.duration += length;
            break;
    }
    // A child paused earlier is set playing here, since its own Play is refused once it is nested.
    c.flags |= kNested | kPlaying;  // driven by the sequence from now on
    // The child leaves the top-level count exactly once, because the kNested check above turns
    // away a second placement.
    --_liveTopLevel;
    _activeDirty = true;
    cw.parent = seq;
    // The moment the motion itself begins. On a 2 s timeline, an appended child with a delay of
    // 0.5 and a full duration of 1 gets at = 2, starts at 2.5 and stretches the timeline to 3.5.
    cw.sequenceStart = at + cw.delay;
    // The list keeps the order of placement, not of time: Prepend links at the head and the others
    // at the tail, so an inserted tween may follow siblings that start later. Index 0 ends the
    // list, and an empty list needs both ends set.
    if (where == Placement::Prepend) {
        cw.nextSibling = sw.firstChild;
        cw.prevSibling = 0;
        if (sw.firstChild) WarmOf(sw.firstChild).prevSibling = child;
        sw.firstChild = child;
        if (!sw.lastChild) sw.lastChild = child;
    } else {
        cw.prevSibling = sw.lastChild;
        cw.nextSibling = 0;
        if (sw.lastChild) WarmOf(sw.lastChild).nextSibling = child;
        sw.lastChild = child;
        if (!sw.firstChild) sw.firstChild = child;
    }
    // Joined and inserted tweens may end before the timeline does, so it never shrinks. With 3 s
    // so far, a 1 s tween inserted at 1 leaves 3, while one inserted at 4 gives 5 and leaves a
    // gap.
    s.duration = std::max(s.duration, at + length);
    // Join follows the last tween placed; callbacks do not move it.
    if (!(c.kind == Kind::Empty && c.duration <= 0.0f)) sw.lastInsert = at;
}

Sequence& Sequence::Append(Tween tween) {
    if (TweenManager* m = TweenManager::Current())
        m->PlaceInSequence(*this, tween, TweenManager::Placement::Append, 0.0f);
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    if (TweenManager* m = TweenManager::Current())
        m->PlaceInSequence(*this, tween, TweenManager::Placement::Join, 0.0f);
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, Tween tween) {
    if (TweenManager* m = TweenManager::Current()) {
        m->PlaceInSequence(*this, tween, TweenManager::Placement::Insert, atSeconds);
    }
    return *this;
}

Sequence& Sequence::Prepend(Tween tween) {
    if (TweenManager* m = TweenManager::Current())
        m->PlaceInSequence(*this, tween, TweenManager::Placement::Prepend, 0.0f);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    TweenManager* m = TweenManager::Current();
    if (const std::uint32_t i = m ? m->Resolve(*this) : 0) {
        auto& h = m->HotOf(i);
        if (h.flags & TweenManager::kStarted) {
            Debug::LogError("Sequence: tweens can only be added before the sequence starts");
            return *this;
        }
        // An interval is only extra length, with no child behind it. After 2 s of tweens, an
        // interval of 0.5 makes the next Append start at 2.5, while Join still uses the start of
        // the last tween placed.
        h.duration += seconds > 0.0f ? seconds : 0.0f;
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    TweenManager* m = TweenManager::Current();
    // The sequence is checked before NewEmpty, so that a dead handle does not create an empty
    // tween with no timeline to go on.
    if (!m || !m->Resolve(*this)) return *this;
    // A callback is a zero-length empty tween whose OnComplete does the work, so it takes its
    // place through the same code as other children.
    Tween call = m->NewEmpty(0.0f);
    call.OnComplete(std::move(callback));
    m->PlaceInSequence(*this, call, TweenManager::Placement::Append, 0.0f);
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
    TweenManager* m = TweenManager::Current();
    if (!m || !m->Resolve(*this)) return *this;
    Tween call = m->NewEmpty(0.0f);
    call.OnComplete(std::move(callback));
    // Follows the rules of Insert: a negative time counts as 0, and a time past the end lengthens
    // the timeline up to the callback.
    m->PlaceInSequence(*this, call, TweenManager::Placement::Insert, atSeconds);
    return *this;
}

}  // namespace Platform
