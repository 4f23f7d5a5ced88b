// Fuzz target of the reader of recorded runs (cinema --replay FILE): any bytes either read as a
// recording (which written back reads again to the same recording, and plays back on an engine for a
// few hundred frames, screen sizes, input events, readings and notifications and all, with no more
// than a logged divergence) or fail with a reason and leave nothing. Anything else, a crash, a
// sanitizer report or a trap, is a finding.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Outside.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/replay/RunRecord.h"
#include "platform/replay/RunTape.h"

using namespace Platform;

namespace {
void Check(bool condition) {
    if (!condition) __builtin_trap();
}

// Reads what a game reads every frame, so the recorded readings and input are taken.
class Reader final : public MonoBehaviour {
  public:
    void Update() override {
        (void)WallClock::Now();
        (void)Application::internetReachability();
        (void)Input::GetKey(KeyCode::A);
        (void)Input::mousePosition();
        if (Input::touchCount() > 0) (void)Input::GetTouch(0);
    }
};

// Frames a playback runs at most per input.
constexpr int kMaxFrames = 256;
}  // namespace

namespace {
void PlayBack(RunRecord record) {
    Screen::SetSize(540, 960);
    Screen::SetDpi(160.0f);
    Engine engine;
    RunTape& tape = engine.System<RunTape>();
    tape.StartReplay(std::move(record));
    GameObject::Create("Reader")->AddComponent<Reader>();
    for (int frame = 0; frame < kMaxFrames && !tape.finished(); ++frame) engine.Step(1.0f / 60.0f);
    engine.SetPaused(true);
    engine.Shutdown();
}
}  // namespace

// The input is tried twice: as a whole file, and as the run part of a file written around it (whose
// digest is then right, so the entries and their playback get explored too).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        Debug::SetConsoleEnabled(false);
        return true;
    }();
    (void)quiet;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    RunRecord record;
    std::string error;
    if (RunRecord::Decode(bytes, record, error)) {
        RunRecord again;
        std::string againError;
        Check(RunRecord::Decode(record.Encode(), again, againError));
        Check(again.header == record.header && again.files == record.files && again.random == record.random &&
              again.entries == record.entries && again.frames == record.frames);
        for (const DataFile& f : record.files) Check(IsPlainFileName(f.name));
        PlayBack(std::move(record));
    } else {
        Check(!error.empty() && record.header.empty() && record.files.empty() && record.entries.empty());
    }

    RunRecord around;
    around.random.words = {1, 2, 3, 4};
    around.entries.assign(bytes);
    RunEntryReader reader(around.entries);
    RunEntry e;
    std::string why;
    bool entries = true;
    while (!reader.atEnd() && reader.peek() != 'E') {
        if (!reader.Next(e, why)) {
            entries = false;
            break;
        }
        if (e.kind == RunEntry::Kind::Frame) ++around.frames;
    }
    if (!reader.atEnd())
        entries = false;  // an 'E' inside ends the file there: the rest would be trailing bytes
    RunRecord decoded;
    const bool read = RunRecord::Decode(around.Encode(), decoded, error);
    Check(read == entries);
    if (read) PlayBack(std::move(decoded));
    return 0;
}
