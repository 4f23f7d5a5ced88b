#pragma once
// Recording: the executable's --record FILE and --replay FILE, over the engine's run tape
// (platform/replay/RunTape.h; the file's format is documented in platform/replay/RunRecord.h).
//
// Rules:
//   P1. --record keeps, besides what the tape keeps, how the run was started (the build, the scene,
//       the seed, --autoplay, --services, --offline, the crash notice shown) and the data folder's
//       files as the run found them (not its logs or crash reports). The file is written atomically
//       when the run has quit; a run that cannot write it ends with status 1.
//   P2. --replay reads the whole file first: a damaged, cut or foreign file, or one whose scene this
//       build does not have, is refused with the reason and status 2 before anything runs.
//   P3. --replay puts the recorded files into --data-dir, which must hold none of the game's files
//       yet (a playback never overwrites a player's saves); then it runs the recorded scene with the
//       recorded start, headless or in a window as asked, until the recording ends.
//   P4. A playback that leaves the recording ends with status 1; one that kept to it logs
//       "Replay: played N frames; all M state checks matched".
#include <string>
#include <vector>

#include "CommandLine.h"
#include "platform/replay/RunRecord.h"

namespace Platform {
class Engine;
}

namespace Cinema {

class Recording {
  public:
    // Header keys.
    static constexpr const char* kBuildKey = "build";
    static constexpr const char* kSceneKey = "scene";
    static constexpr const char* kSeedKey = "seed";
    static constexpr const char* kAutoplayKey = "autoplay";
    static constexpr const char* kServicesKey = "services";
    static constexpr const char* kOfflineKey = "offline";
    static constexpr const char* kCrashNoticeKey = "crash notice";

    // Whether a data file name is one of the run's own logs or reports (P1).
    [[nodiscard]] static bool IsLogOrReport(std::string_view name);

    // Before anything of the run, once the data folder is set: for a playback reads the file, takes
    // the run's start from it into `options` and puts the files back (P2, P3; the scene is checked
    // where every --scene is); for a recording takes the data files. False with the reason in `error`.
    [[nodiscard]] bool Prepare(Options& options, std::string& error);
    // Once the engine is made, before the content: starts the tape. `crashNotice` is the report the
    // run shows a notice for (empty for none); a playback shows the recorded one instead.
    void Start(Platform::Engine& engine, std::string& crashNotice);
    // A playback has played every recorded frame.
    [[nodiscard]] bool Finished(Platform::Engine& engine) const;
    // After the run's quit notifications and shutdown: writes the recording or reports the playback.
    // The exit status this asks for: 0, or 1 when the file could not be written or the playback left
    // the recording.
    [[nodiscard]] int Finish(Platform::Engine& engine);

    [[nodiscard]] bool active() const { return !_recordPath.empty() || !_replayPath.empty(); }

  private:
    std::string _recordPath;
    std::string _replayPath;
    Options _started;  // the options the recorded run started with
    std::vector<Platform::DataFile> _files;
    Platform::RunRecord _record;  // playing back
};

}  // namespace Cinema
