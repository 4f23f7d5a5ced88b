/*
 * Connects the executable's record and replay options to the engine's RunTape. Prepare comes
 * first: for a recording it captures the data files and start options, for a playback it decodes
 * the file, turns its header into options and restores the files. Start moves those files or that
 * record into the tape, so it needs a fresh Prepare before another call. Finish then writes the
 * recording or judges the playback and gives the exit status. If both paths are set, the recording
 * branch is taken each time.
 */
#include "Recording.h"

#include <filesystem>
#include <system_error>

#include "BuildVersion.h"
#include "LogFile.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/files/File.h"
#include "platform/replay/DataFiles.h"
#include "platform/replay/RunTape.h"

namespace Cinema {

using namespace Platform;

// Passed to both the capture and the restore of data files, so the two use the same rule. The
// prefix covers both report names, the new one and the renamed one.
bool Recording::IsLogOrReport(std::string_view name) {
    return name == LogFile::kFileName || name == LogFile::kPreviousName || name.starts_with("cinema-crash");
}

bool Recording::Prepare(Options& options, std::string& error) {
    _recordPath = options.record;
    _replayPath = options.replay;
    if (!_recordPath.empty()) {
        std::error_code ec;
        const std::filesystem::path folder = std::filesystem::path(_recordPath).parent_path();
        // A bare file name has an empty parent, meaning the current folder, and passes. Checking
        // now refuses a bad path before the run instead of losing the recording at its end.
        if (!folder.empty() && !std::filesystem::is_directory(folder, ec)) {
            error = "cannot write the recording to " + _recordPath + ": its folder does not exist";
            return false;
        }
        std::string why;
        // Taken before the run can change the files, since a playback has to start from the same
        // ones.
        if (!CaptureDataFiles(Application::persistentDataPath(), IsLogOrReport, _files, why)) {
            error = "cannot record the run: " + why;
            return false;
        }
        _started = options;
        return true;
    }
    if (_replayPath.empty()) return true;

    const FileReadResult read = File::ReadAllBytes(_replayPath, RunRecord::kMaxFileBytes);
    if (!read.status) {
        error = "cannot read the recording " + _replayPath + ": " + read.status.error;
        return false;
    }
    std::string why;
    if (!RunRecord::Decode(read.bytes, _record, why)) {
        error = "cannot play " + _replayPath + " back: " + why;
        return false;
    }
    // The start goes through the same checks as a command line.
    std::vector<std::string> start;
    // Builds an argument list from the header: scene "intro", seed "7" and autoplay "1" give
    // --scene intro --seed 7 --autoplay. Missing keys add nothing.
    if (const std::string* scene = _record.Find(kSceneKey); scene && !scene->empty())
        start.insert(start.end(), {"--scene", *scene});
    if (const std::string* seed = _record.Find(kSeedKey)) start.insert(start.end(), {"--seed", *seed});
    if (const std::string* autoplay = _record.Find(kAutoplayKey); autoplay && *autoplay == "1")
        start.emplace_back("--autoplay");
    if (const std::string* services = _record.Find(kServicesKey); services && !services->empty())
        start.insert(start.end(), {"--services", *services});
    if (const std::string* offline = _record.Find(kOfflineKey); offline && *offline == "1")
        start.emplace_back("--offline");
    const ParseResult recorded = ParseCommandLine(start);
    if (!recorded.error.empty()) {
        error = "cannot play " + _replayPath + " back: its start is not one this build takes (" +
                recorded.error + ")";
        return false;
    }
    // Only these five come from the recording; the other options stay as the playback was started.
    // A key missing from the header puts the parser's default over the command line's value.
    options.scene = recorded.options.scene;
    options.seed = recorded.options.seed;
    options.autoplay = recorded.options.autoplay;
    options.servicesUrl = recorded.options.servicesUrl;
    options.offline = recorded.options.offline;
    // Last, so that a recording refused for its format or start has not touched the data folder.
    if (!RestoreDataFiles(Application::persistentDataPath(), _record.files, IsLogOrReport, why)) {
        error = "cannot play " + _replayPath + " back: " + why;
        return false;
    }
    return true;
}

void Recording::Start(Engine& engine, std::string& crashNotice) {
    if (!active()) return;
    RunTape& tape = engine.System<RunTape>();
    if (!_recordPath.empty()) {
        std::vector<std::pair<std::string, std::string>> header = {
            {kBuildKey, BuildVersion()},
            {kSceneKey, _started.scene},
            {kAutoplayKey, _started.autoplay ? "1" : "0"},
            {kServicesKey, _started.servicesUrl},
            {kOfflineKey, _started.offline ? "1" : "0"},
            {kCrashNoticeKey, crashNotice},
        };
        // Written only when a seed was given; without the key, a playback passes no --seed either.
        if (_started.seed) header.emplace_back(kSeedKey, std::to_string(*_started.seed));
        tape.StartRecording(std::move(header), std::move(_files));
        Debug::Log("Recording the run to " + _recordPath);
        return;
    }
    const std::string* build = _record.Find(kBuildKey);
    // A different build is only warned about, because it may still play the recording correctly.
    if (!build || *build != BuildVersion()) {
        Debug::LogWarning("Replay: the recording was made by cinema " +
                          (build ? *build : std::string("(unknown)")) + "; this is cinema " + BuildVersion() +
                          ", which may play it differently");
    }
    const std::string* notice = _record.Find(kCrashNoticeKey);
    crashNotice = notice ? *notice : std::string();
    // Reads the frame count before the next statement moves _record away.
    Debug::Log("Replay: playing " + std::to_string(_record.frames) + " recorded frames from " + _replayPath);
    tape.StartReplay(std::move(_record));
}

bool Recording::Finished(Engine& engine) const {
    const RunTape* tape = engine.FindSystem<RunTape>();
    return tape && tape->finished();
}

int Recording::Finish(Engine& engine) {
    RunTape* tape = engine.FindSystem<RunTape>();
    if (!active() || !tape) return 0;
    if (!_recordPath.empty()) {
        const RunRecord record = tape->FinishRecording();
        if (FileStatus w = File::WriteAllBytes(_recordPath, record.Encode()); !w) {
            Debug::LogError("Recording: could not write " + _recordPath + ": " + w.error);
            return 1;
        }
        Debug::Log("Recording: wrote " + std::to_string(record.frames) + " frames to " + _recordPath);
        return 0;
    }
    // Tested before finished(), so a run that both diverged and stopped early is reported with the
    // divergence.
    if (tape->diverged()) {
        Debug::LogError("Replay: the run did not keep to the recording (" + tape->divergence() + ")");
        return 1;
    }
    // Quitting before the last recorded frame also gives status 1, even if everything matched so
    // far.
    if (!tape->finished()) {
        Debug::LogWarning("Replay: stopped after " + std::to_string(tape->framesDone()) +
                          " of the recorded frames");
        return 1;
    }
    Debug::Log("Replay: played " + std::to_string(tape->framesDone()) + " frames; all " +
               std::to_string(tape->checksPassed()) + " state checks matched");
    return 0;
}

}  // namespace Cinema
