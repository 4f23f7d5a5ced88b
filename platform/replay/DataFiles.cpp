/*
 * Copies the data folder's files into memory for a recording and writes them back for a playback.
 * Both directions pick files with the same test, so with the same filter a file that capture skips
 * does not block a restore. Both report failure by returning false with the reason in `error`; a
 * failed capture may leave the files read so far in `out`.
 */
#include "platform/replay/DataFiles.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/files/File.h"

namespace Platform {

namespace {
namespace fs = std::filesystem;

bool AlwaysLeftOut(std::string_view name) {
    return name.ends_with("-shm") || name.ends_with(".tmp");
}
bool Counts(const fs::directory_entry& entry, const DataFileFilter& leaveOut) {
    std::error_code ec;
    // is_regular_file() follows links, so a link to a file would pass it; the second test is what
    // keeps links out.
    if (!entry.is_regular_file(ec) || entry.is_symlink(ec)) return false;
    const std::string name = entry.path().filename().string();
    return IsPlainFileName(name) && !AlwaysLeftOut(name) && !(leaveOut && leaveOut(name));
}
}  // namespace

bool CaptureDataFiles(const std::string& folder, const DataFileFilter& leaveOut, std::vector<DataFile>& out,
                      std::string& error, std::size_t maxBytes) {
    out.clear();
    std::error_code ec;
    if (!fs::exists(folder, ec)) return true;
    std::size_t total = 0;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!Counts(*it, leaveOut)) continue;
        const std::string path = it->path().string();
        // The limit is what remains of the total: with 64 MiB allowed and 60 read, the next file
        // may take 4. The min() keeps the unsigned subtraction from wrapping.
        FileReadResult r = File::ReadAllBytes(path, maxBytes - std::min(total, maxBytes));
        if (!r.status) {
            error = "could not read " + path + ": " + r.status.error;
            return false;
        }
        total += r.bytes.size();
        out.push_back(DataFile{it->path().filename().string(), std::move(r.bytes)});
    }
    // A listing error ends the loop just as the last file does; only `ec` tells them apart.
    if (ec) {
        error = "could not list " + folder + ": " + ec.message();
        return false;
    }
    std::sort(out.begin(), out.end(), [](const DataFile& a, const DataFile& b) { return a.name < b.name; });
    return true;
}

bool RestoreDataFiles(const std::string& folder, const std::vector<DataFile>& files,
                      const DataFileFilter& leaveOut, std::string& error) {
    // Every name is checked before the folder is made, so a bad list leaves the disk untouched.
    for (const DataFile& f : files) {
        if (!IsPlainFileName(f.name)) {
            error = "a data file has a name that is not a plain file name";
            return false;
        }
    }
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        error = "could not make " + folder + ": " + ec.message();
        return false;
    }
    std::vector<std::string> present;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (Counts(*it, leaveOut)) present.push_back(it->path().filename().string());
    }
    if (ec) {
        error = "could not list " + folder + ": " + ec.message();
        return false;
    }
    if (!present.empty()) {
        std::sort(present.begin(), present.end());  // the same message whatever order the folder lists in
        error = folder + " holds the game's files already (" + present.front() +
                "): play a recording back into an empty or new folder";
        return false;
    }
    for (const DataFile& f : files) {
        const std::string path = Path::Combine(folder, f.name);
        if (FileStatus w = File::WriteAllBytes(path, f.bytes); !w) {
            error = "could not write " + path + ": " + w.error;
            return false;
        }
    }
    return true;
}

}  // namespace Platform
