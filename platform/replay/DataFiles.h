#pragma once
// The files of the data folder that a run reads (saves, preferences, caches), taken into a recording
// before the run starts and put back before it plays back, so that both runs start from the same.
//
// Rules:
//   F1. Only regular files directly inside the folder count; folders and links are left alone.
//   F2. Files the run only writes are left out by the caller (its logs, crash reports); SQLite's
//       shared-memory index ("-shm", rebuilt on open) and unfinished atomic writes (".tmp") always are.
//   F3. A folder holding more than `maxBytes` of such files in all is refused, not cut short.
//   F4. Files are put back only into a folder that holds none of the game's files yet: a playback never
//       overwrites a player's saves.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/replay/RunRecord.h"

namespace Platform {

// Whether a file name is one the run never reads (the caller's logs and reports).
using DataFileFilter = std::function<bool(std::string_view name)>;

inline constexpr std::size_t kMaxDataFileBytes = std::size_t{64} << 20;  // 64 MiB in all

// The files of `folder` (F1, F2) in name order, into `out`. A folder that does not exist has none.
// False with the reason in `error` on a read failure or past `maxBytes` (F3).
[[nodiscard]] bool CaptureDataFiles(const std::string& folder, const DataFileFilter& leaveOut,
                                    std::vector<DataFile>& out, std::string& error,
                                    std::size_t maxBytes = kMaxDataFileBytes);

// Writes `files` into `folder`, making it if needed. False with the reason when the folder holds a
// file already that is not left out by `leaveOut` (F4), or a write fails.
[[nodiscard]] bool RestoreDataFiles(const std::string& folder, const std::vector<DataFile>& files,
                                    const DataFileFilter& leaveOut, std::string& error);

}  // namespace Platform
