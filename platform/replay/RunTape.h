#pragma once
// RunTape: records everything a run takes from outside (frame times, screen size, device input,
// readings, arrivals, application notifications, and the random generator's state at the start), or
// plays such a recording back so that the run goes the same way and ends in the same state. It works
// at the engine's own seams (Engine::Step, the input system's frame filter, Outside), so it covers
// every scene and every driver of input: a person, a script, a bot.
//
//   auto& tape = engine.System<RunTape>();
//   tape.StartRecording(header, files);      ...run...   RunRecord r = tape.FinishRecording();
//   tape.StartReplay(std::move(record));     while (!tape.finished()) engine.Step(anything);
//
// Rules:
//   R1. Recording keeps each frame's measured time, the screen size whenever it changed, the frame's
//       input events (all of them, from every source), each reading and arrival, each notification,
//       and every `checkInterval` frames the engine's state checksum.
//   R2. Playing back, each frame takes the recorded time, screen size (whatever set the screen since)
//       and input (the live input of that frame is dropped); each reading answers the recorded value;
//       recorded notifications are sent at the start of the next frame, or earlier when a live one comes that
//       the recording has further on; live notifications the recording does not have are dropped.
//   R3. A playback that leaves the recording (a reading of another kind, a checksum that differs, a
//       frame asked for past the end) logs one error, "Replay: the run left the recording at frame N:
//       ...", goes on with the recorded frames as well as it can, and reports `diverged`.
//   R4. The random generator's state is taken when recording starts and put back when playback
//       starts: start either before anything of the run draws a number.
//   R5. The tape takes itself off the engine when it goes; it keeps recording or playing back through
//       the run's last notifications and shutdown, until FinishRecording or its end.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Outside.h"
#include "platform/replay/RunRecord.h"

namespace Platform {

class RunTape final : public EngineSystem, public OutsideTape {
  public:
    static constexpr unsigned kPhases = PhaseBit(FramePhase::EndOfFrame);
    static constexpr int kOrder = 1000;  // after every other end-of-frame system

    explicit RunTape(Engine& engine);
    ~RunTape() override;
    RunTape(const RunTape&) = delete;
    RunTape& operator=(const RunTape&) = delete;

    // Frames between two state checks while recording; default 60 (one a second at 60 frames per second).
    int checkInterval = 60;

    void StartRecording(std::vector<std::pair<std::string, std::string>> header, std::vector<DataFile> files);
    // Ends a recording and hands it over; the tape is idle afterwards.
    [[nodiscard]] RunRecord FinishRecording();
    // Plays `record` back from the next frame on; the record's data files must have been put back by
    // the caller before the run began.
    void StartReplay(RunRecord record);

    [[nodiscard]] bool recording() const { return _mode == Mode::Recording; }
    [[nodiscard]] bool replaying() const override { return _mode == Mode::Replaying; }
    // Playing back: every recorded frame has been played.
    [[nodiscard]] bool finished() const { return _mode == Mode::Replaying && _framesDone >= _record.frames; }
    [[nodiscard]] long framesDone() const { return _framesDone; }
    [[nodiscard]] int checksPassed() const { return _checksPassed; }
    [[nodiscard]] bool diverged() const { return !_divergence.empty(); }
    // What the first divergence was (R3); empty while none.
    [[nodiscard]] const std::string& divergence() const { return _divergence; }

    // EngineSystem
    void RunPhase(FramePhase phase) override;
    // OutsideTape
    float BeginFrame(float measuredSeconds) override;
    bool Notify(Notification kind, bool value) override;
    std::int64_t ReadInt(OutsideChannel channel, std::int64_t live) override;
    std::string ReadText(OutsideChannel channel, std::string live) override;
    void Arrived(OutsideChannel channel, const std::string& what) override;
    bool TakeArrival(OutsideChannel channel, std::string& what) override;

  private:
    enum class Mode { Idle, Recording, Replaying };

    void FilterInput(std::vector<InputEvent>& events);
    // Playing back: reads the entry after the current one into `_next`.
    void Advance();
    [[nodiscard]] bool NextIs(RunEntry::Kind kind) const { return _hasNext && _next.kind == kind; }
    void ApplyNotice(const RunEntry& e);
    void Diverge(const std::string& why);
    [[nodiscard]] static std::string Describe(const RunEntry& e);

    Engine& _engine;
    Mode _mode = Mode::Idle;
    RunRecord _record;
    RunEntryWriter _writer{_record.entries};
    RunEntryReader _reader{{}};
    RunEntry _next;
    bool _hasNext = false;
    bool _applying = false;  // sending a recorded notification
    long _framesDone = 0;
    int _checksPassed = 0;
    int _lastWidth = 0, _lastHeight = 0;
    float _lastDpi = 0.0f;
    std::string _divergence;
};

}  // namespace Platform
