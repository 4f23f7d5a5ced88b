#pragma once
// Whole-file reads and writes, and moving a damaged file out of the way.
//
// Contract: every call is synchronous and reports failure through its result, with the reason as
// text; nothing here logs, throws or retries, so the caller decides what a failure means for it.
// Paths are native paths (relative ones are relative to the working directory).
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace Platform {

// Outcome of a file operation: `ok`, or the reason it failed ("No such file or directory").
struct FileStatus {
    bool ok = true;
    std::string error;
    explicit operator bool() const { return ok; }
    static FileStatus Failed(std::string why) { return {false, std::move(why)}; }
};

struct FileReadResult {
    FileStatus status;
    std::string bytes;  // the whole content when status.ok
};

class File {
  public:
    // Reads refuse files larger than this by default (64 MiB): outside files must not exhaust memory.
    static constexpr std::size_t kDefaultReadLimit = std::size_t{64} << 20;

    // Whether anything (file, folder, link) exists at the path.
    [[nodiscard]] static bool Exists(const std::string& path);

    // The whole content of a regular file; fails at once on a folder, a pipe or device, a missing file,
    // a read error or a file larger than maxBytes.
    [[nodiscard]] static FileReadResult ReadAllBytes(const std::string& path,
                                                     std::size_t maxBytes = kDefaultReadLimit);

    // Replaces the file with `bytes` atomically: the bytes go to "<path>.tmp" in the same folder, which
    // is flushed to disk (fsync), renamed over `path`, and the folder is synced so the rename itself
    // survives a power cut. A reader, or a process killed at any moment, sees the old content or the new,
    // never a mix. On failure the old file is untouched and the temporary file removed.
    [[nodiscard]] static FileStatus WriteAllBytes(const std::string& path, std::string_view bytes);

    // How many copies put aside under one label a folder keeps: the newest five.
    static constexpr std::size_t kAsideCopiesKept = 5;

    // A name beside `path` that nothing uses yet and that says why the file was put aside:
    // "<path>.<label>" when no copy is there, else "<path>.<label>-N" with N one above the highest
    // number in use ("<path>.<label>" counts as 1), so the newest copy always has the highest number.
    // A companion suffix (such as "-wal") counts as in use too when given.
    [[nodiscard]] static std::string FreeSiblingName(const std::string& path, std::string_view label,
                                                     std::string_view companionSuffix = {});

    // Renames `path` to FreeSiblingName(path, label); nothing is copied, so the content is kept whole
    // for a person to inspect. Returns the new path in `movedTo`. Then only the `keep` newest copies
    // under that label stay (PruneAsideCopies); 0 keeps every one.
    [[nodiscard]] static FileStatus MoveAside(const std::string& path, std::string_view label,
                                              std::string& movedTo, std::size_t keep = kAsideCopiesKept);

    // Deletes the copies put aside under `label` ("<path>.<label>", "<path>.<label>-N") but the `keep`
    // newest (the highest numbers), each with its companions ("<copy><suffix>"). A copy that cannot be
    // deleted is left; the number of copies deleted is returned.
    static int PruneAsideCopies(const std::string& path, std::string_view label, std::size_t keep,
                                std::initializer_list<std::string_view> companionSuffixes = {});

    // Renames one path to another, replacing the target.
    [[nodiscard]] static FileStatus Rename(const std::string& from, const std::string& to);
};

class Path {
  public:
    // `directory` and `fileName` joined with the platform's separator ("/"), with no doubled separator.
    [[nodiscard]] static std::string Combine(std::string_view directory, std::string_view fileName);
};

}  // namespace Platform
