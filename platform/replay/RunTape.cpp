// The run tape. Sections: set-up, recording and playing back (frames, input, notifications, readings,
// checks), divergence.
#include "platform/replay/RunTape.h"

#include "platform/core/Debug.h"
#include "platform/core/Random.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"

namespace Platform {

// ---- set-up ----

RunTape::RunTape(Engine& engine) : _engine(engine) {
    // The engine and the input filter both keep this object's address from here on, so the
    // destructor has to undo both.
    _engine.SetOutsideTape(this);
    _engine.System<InputSystem>().SetFrameFilter(
        [this](std::vector<InputEvent>& events) { FilterInput(events); });
}

RunTape::~RunTape() {
    // Another tape may have been set since, and that one must stay in place.
    if (_engine.outsideTape() == this) _engine.SetOutsideTape(nullptr);
    if (auto* input = _engine.FindSystem<InputSystem>()) input->SetFrameFilter(nullptr);
}

void RunTape::StartRecording(std::vector<std::pair<std::string, std::string>> header,
                             std::vector<DataFile> files) {
    // Assigning into _record keeps the same entries string object, which _writer holds by
    // reference; new entries therefore land in this record.
    _record = RunRecord{};
    _record.header = std::move(header);
    _record.files = std::move(files);
    _record.random = Random::state();
    _mode = Mode::Recording;
    _framesDone = 0;
    _checksPassed = 0;
    // Zeros differ from a real screen size, so the first recorded frame is followed by a Screen
    // entry.
    _lastWidth = _lastHeight = 0;
    _lastDpi = 0.0f;
    _divergence.clear();
}

RunRecord RunTape::FinishRecording() {
    _record.frames = _framesDone;
    _mode = Mode::Idle;
    RunRecord out = std::move(_record);
    // A moved-from record has unspecified contents; this gives _writer an empty string again.
    _record = RunRecord{};
    return out;
}

void RunTape::StartReplay(RunRecord record) {
    _record = std::move(record);
    // The reader is a view into _record.entries, so it is made after the move, and the record must
    // stay unchanged while playback runs.
    _reader = RunEntryReader(_record.entries);
    _mode = Mode::Replaying;
    _framesDone = 0;
    _checksPassed = 0;
    _lastWidth = _lastHeight = 0;
    _lastDpi = 0.0f;
    _divergence.clear();
    Random::SetState(_record.random);
    // Playback looks one entry ahead: _next holds the first entry not yet taken, and the other
    // methods test it before they consume it.
    Advance();
}

void RunTape::Advance() {
    std::string error;
    // This overwrites _next, so callers copy or move out what they need before they call Advance.
    // At the end of the entries _hasNext turns false and NextIs fails for every kind.
    _hasNext = _reader.Next(_next, error);
    // The record was checked whole when it was read; damage here would be a fault of this build.
    if (!_hasNext && !error.empty()) Diverge("the recording cannot be read on: " + error);
}

// ---- frames ----

float RunTape::BeginFrame(float measuredSeconds) {
    if (_mode == Mode::Recording) {
        _writer.Frame(measuredSeconds);
        // The size goes after its Frame entry, the order in which playback looks for it. Frames at
        // an unchanged size add nothing: three frames at 800 by 600 give Frame, Screen, Frame,
        // Frame.
        if (Screen::width() != _lastWidth || Screen::height() != _lastHeight || Screen::dpi() != _lastDpi) {
            _lastWidth = Screen::width();
            _lastHeight = Screen::height();
            _lastDpi = Screen::dpi();
            _writer.Screen(_lastWidth, _lastHeight, _lastDpi);
        }
        ++_framesDone;
        return measuredSeconds;
    }
    if (_mode != Mode::Replaying) return measuredSeconds;
    // What the recording has before this frame: notifications to send now; readings this run did
    // not make.
    while (_hasNext && _next.kind != RunEntry::Kind::Frame) {
        if (_next.kind == RunEntry::Kind::Notice) {
            // Copied, and the tape moved on, before it is applied: Advance reuses _next, and a
            // reading made while the engine reacts must find the entry that follows the notice.
            const RunEntry notice = _next;
            Advance();
            ApplyNotice(notice);
        } else {
            Diverge("the recording has " + Describe(_next) + " before frame " +
                    std::to_string(_framesDone + 1) + " that this run did not take");
            Advance();
        }
    }
    // Past the end the frame runs on its measured time and is not counted in _framesDone.
    if (!_hasNext) {
        Diverge("a frame was run past the end of the recording");
        return measuredSeconds;
    }
    const float seconds = _next.seconds;
    ++_framesDone;
    Advance();
    if (NextIs(RunEntry::Kind::Screen)) {
        _lastWidth = _next.width;
        _lastHeight = _next.height;
        _lastDpi = _next.dpi;
        Advance();
    }
    // The recorded size holds for every frame, whatever set the screen since (a window's resize).
    if (_lastWidth > 0) {
        Screen::SetSize(_lastWidth, _lastHeight);
        Screen::SetDpi(_lastDpi);
    }
    return seconds;
}

void RunTape::FilterInput(std::vector<InputEvent>& events) {
    if (_mode == Mode::Recording) {
        // A frame without events gets no entry; in playback a missing Input entry therefore means
        // an empty frame.
        if (!events.empty()) _writer.Input(events);
    } else if (_mode == Mode::Replaying) {
        events.clear();
        if (NextIs(RunEntry::Kind::Input)) {
            events = std::move(_next.events);
            Advance();
        }
    }
}

// ---- notifications ----

void RunTape::ApplyNotice(const RunEntry& e) {
    // While this is set, Notify lets a notification through at once without touching the tape's
    // position.
    _applying = true;
    switch (e.notice) {
        case Notification::Pause:
            _engine.SetPaused(e.flag);
            break;
        case Notification::Focus:
            _engine.SetFocused(e.flag);
            break;
        case Notification::Quit:
            _engine.RequestQuit();
            break;
    }
    _applying = false;
}

bool RunTape::Notify(Notification kind, bool value) {
    if (_mode == Mode::Recording) {
        _writer.Notice(kind, value);
        return true;
    }
    if (_mode != Mode::Replaying || _applying) return true;
    // The recorded notifications that came before this one are sent first, in their order.
    while (NextIs(RunEntry::Kind::Notice) && !(_next.notice == kind && _next.flag == value)) {
        const RunEntry notice = _next;
        Advance();
        ApplyNotice(notice);
    }
    if (NextIs(RunEntry::Kind::Notice)) {
        Advance();
        // A recorded notice sent just now may have changed the state this one would change.
        if (kind == Notification::Pause) return _engine.paused() != value;
        if (kind == Notification::Focus) return _engine.focused() != value;
        return !_engine.quitRequested();
    }
    return false;  // not in the recording: a playback in a window that lost its focus, say
}

// ---- readings ----

std::int64_t RunTape::ReadInt(OutsideChannel channel, std::int64_t live) {
    if (_mode == Mode::Recording) {
        _writer.Reading(channel, live);
        return live;
    }
    if (_mode != Mode::Replaying) return live;
    if (NextIs(RunEntry::Kind::Reading) && _next.channel == channel) {
        const std::int64_t v = _next.value;
        Advance();
        return v;
    }
    // The entry that did not match stays in _next: a later reading of the right channel can still
    // take it, otherwise BeginFrame reports and skips it.
    Diverge(std::string("the run read ") + OutsideChannelName(channel) + " where the recording has " +
            (_hasNext ? Describe(_next) : "nothing more"));
    return live;
}

std::string RunTape::ReadText(OutsideChannel channel, std::string live) {
    if (_mode == Mode::Recording) {
        _writer.Text(channel, live);
        return live;
    }
    if (_mode != Mode::Replaying) return live;
    if (NextIs(RunEntry::Kind::Text) && _next.channel == channel) {
        std::string v = std::move(_next.text);
        Advance();
        return v;
    }
    Diverge(std::string("the run read ") + OutsideChannelName(channel) + " where the recording has " +
            (_hasNext ? Describe(_next) : "nothing more"));
    return live;
}

void RunTape::Arrived(OutsideChannel channel, const std::string& what) {
    if (_mode == Mode::Recording) _writer.Arrival(channel, what);
}

bool RunTape::TakeArrival(OutsideChannel channel, std::string& what) {
    // A mismatch is no divergence here, just the answer that nothing has arrived at this point. An
    // arrival left untaken is reported by the next BeginFrame.
    if (_mode != Mode::Replaying || !NextIs(RunEntry::Kind::Arrival) || _next.channel != channel)
        return false;
    what = std::move(_next.text);
    Advance();
    return true;
}

// ---- checks ----

void RunTape::RunPhase(FramePhase phase) {
    if (phase != FramePhase::EndOfFrame) return;
    if (_mode == Mode::Recording) {
        // Zero or less turns checks off, and testing that first avoids a division by zero. With
        // 60, frame counts 60, 120 and 180 are checked.
        if (checkInterval > 0 && Time::frameCount() % checkInterval == 0)
            _writer.Check(_engine.StateChecksum());
    } else if (_mode == Mode::Replaying && NextIs(RunEntry::Kind::Check)) {
        const std::uint64_t recorded = _next.checksum;
        Advance();
        if (_engine.StateChecksum() == recorded) {
            ++_checksPassed;
        } else {
            Diverge("the state at the end of the frame differs from the recorded one");
        }
    }
}

// ---- divergence ----

std::string RunTape::Describe(const RunEntry& e) {
    switch (e.kind) {
        case RunEntry::Kind::Frame:
            return "the next frame";
        case RunEntry::Kind::Screen:
            return "a screen size";
        case RunEntry::Kind::Input:
            return "input";
        case RunEntry::Kind::Reading:
        case RunEntry::Kind::Text:
            return std::string("a reading of ") + OutsideChannelName(e.channel);
        case RunEntry::Kind::Arrival:
            return std::string("an arrival of ") + OutsideChannelName(e.channel);
        case RunEntry::Kind::Notice:
            return "a notification";
        case RunEntry::Kind::Check:
            return "a state check";
    }
    return "an entry";
}

void RunTape::Diverge(const std::string& why) {
    // The first reason is kept, since later mismatches often follow from it; a non-empty text is
    // also what diverged() tests.
    if (!_divergence.empty()) return;
    // BeginFrame counts a frame as it starts, so trouble during the twelfth frame says 12, and
    // trouble before the first says 0.
    _divergence = "Replay: the run left the recording at frame " + std::to_string(_framesDone) + ": " + why;
    Debug::LogError(_divergence);
}

}  // namespace Platform
