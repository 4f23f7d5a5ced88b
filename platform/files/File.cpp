// Sections: reads, atomic writes, moving aside, paths.
#include "platform/files/File.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

namespace Platform {

namespace {

std::string ErrnoText(int err) {
    return std::strerror(err);
}

// Closes a descriptor when the scope ends, unless released.
class FdGuard {
  public:
    explicit FdGuard(int fd) : _fd(fd) {}
    ~FdGuard() {
        if (_fd >= 0) ::close(_fd);
    }
    FdGuard(const FdGuard&) = delete;
    FdGuard& operator=(const FdGuard&) = delete;
    [[nodiscard]] int get() const { return _fd; }
    // Closes now and reports the close error, which can carry a delayed write error.
    int CloseNow() {
        int fd = _fd;
        _fd = -1;
        return ::close(fd) == 0 ? 0 : errno;
    }

  private:
    int _fd;
};

std::string ParentDirectory(const std::string& path) {
    std::filesystem::path p(path);
    std::filesystem::path parent = p.parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

// The copy number of a file name beside `base` ("gamedata.json.damaged"): 1 for the base itself, N for
// "<base>-N" (N >= 2), with `suffix` after it when given; 0 for any other name.
int CopyNumber(std::string_view name, std::string_view base, std::string_view suffix) {
    if (!name.starts_with(base) || !name.ends_with(suffix) || name.size() < base.size() + suffix.size())
        return 0;
    std::string_view rest = name.substr(base.size(), name.size() - base.size() - suffix.size());
    if (rest.empty()) return 1;
    if (rest.size() < 2 || rest[0] != '-' || rest[1] == '0') return 0;
    int n = 0;
    auto [end, ec] = std::from_chars(rest.data() + 1, rest.data() + rest.size(), n);
    if (ec != std::errc() || end != rest.data() + rest.size() || n < 2) return 0;
    return n;
}

// The entries of the folder of `path` whose names are copies of "<file name>.<label>", with `suffix`.
std::vector<std::pair<int, std::filesystem::path>> Copies(const std::string& path, std::string_view label,
                                                          std::string_view suffix) {
    std::vector<std::pair<int, std::filesystem::path>> out;
    const std::string base = std::filesystem::path(path).filename().string() + "." + std::string(label);
    std::error_code ec;
    for (std::filesystem::directory_iterator it(ParentDirectory(path), ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (int n = CopyNumber(name, base, suffix)) out.emplace_back(n, it->path());
    }
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

// ---- reads ----

bool File::Exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

FileReadResult File::ReadAllBytes(const std::string& path, std::size_t maxBytes) {
    FileReadResult r;
    // Non-blocking, so that a named pipe or device at the path cannot stall the caller in open(); the
    // kind is checked next, and reads of a regular file never block anyway.
    FdGuard fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (fd.get() < 0) {
        r.status = FileStatus::Failed(ErrnoText(errno));
        return r;
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) {
        r.status = FileStatus::Failed(ErrnoText(errno));
        return r;
    }
    if (!S_ISREG(st.st_mode)) {
        r.status = FileStatus::Failed("not a regular file");
        return r;
    }
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        r.status = FileStatus::Failed("the file is larger than " + std::to_string(maxBytes) + " bytes");
        return r;
    }
    r.bytes.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[64 * 1024];
    for (;;) {
        ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            r.status = FileStatus::Failed(ErrnoText(errno));
            r.bytes.clear();
            return r;
        }
        if (n == 0) break;
        if (r.bytes.size() + static_cast<std::size_t>(n) > maxBytes) {  // grew while being read
            r.status = FileStatus::Failed("the file is larger than " + std::to_string(maxBytes) + " bytes");
            r.bytes.clear();
            return r;
        }
        r.bytes.append(buffer, static_cast<std::size_t>(n));
    }
    return r;
}

// ---- atomic writes ----

FileStatus File::WriteAllBytes(const std::string& path, std::string_view bytes) {
    // One fixed temporary name: a run killed mid-write leaves at most one stale temporary, which the
    // next write truncates and reuses.
    const std::string tmp = path + ".tmp";
    FdGuard fd(::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (fd.get() < 0) return FileStatus::Failed(ErrnoText(errno));

    auto fail = [&](int err) {
        ::unlink(tmp.c_str());
        return FileStatus::Failed(ErrnoText(err));
    };
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd.get(), bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(errno);
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd.get()) != 0) return fail(errno);
    if (int err = fd.CloseNow(); err != 0) return fail(err);
    if (::rename(tmp.c_str(), path.c_str()) != 0) return fail(errno);

    // The rename is in the folder's entry list; sync the folder so it is durable too. A failure here
    // leaves a complete file in place, so it is not reported as a failed write.
    FdGuard dir(::open(ParentDirectory(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) ::fsync(dir.get());
    return {};
}

// ---- moving aside ----

std::string File::FreeSiblingName(const std::string& path, std::string_view label,
                                  std::string_view companionSuffix) {
    const std::string base = path + "." + std::string(label);
    int highest = 0;
    for (const auto& [n, p] : Copies(path, label, {})) highest = std::max(highest, n);
    if (!companionSuffix.empty())
        for (const auto& [n, p] : Copies(path, label, companionSuffix)) highest = std::max(highest, n);
    // A name that came free below the highest is not reused: the newest copy keeps the top number.
    for (int n = highest + 1;; ++n) {
        std::string candidate = n == 1 ? base : base + "-" + std::to_string(n);
        if (Exists(candidate)) continue;
        if (!companionSuffix.empty() && Exists(candidate + std::string(companionSuffix))) continue;
        return candidate;
    }
}

FileStatus File::MoveAside(const std::string& path, std::string_view label, std::string& movedTo,
                           std::size_t keep) {
    movedTo = FreeSiblingName(path, label);
    FileStatus s = Rename(path, movedTo);
    if (!s) {
        movedTo.clear();
        return s;
    }
    if (keep > 0) PruneAsideCopies(path, label, keep);
    return s;
}

int File::PruneAsideCopies(const std::string& path, std::string_view label, std::size_t keep,
                           std::initializer_list<std::string_view> companionSuffixes) {
    auto copies = Copies(path, label, {});
    if (copies.size() <= keep) return 0;
    int removed = 0;
    for (std::size_t i = 0; i + keep < copies.size(); ++i) {
        std::error_code ec;
        const std::filesystem::path& copy = copies[i].second;
        if (std::filesystem::remove_all(copy, ec) == 0 || ec) continue;
        ++removed;
        for (std::string_view suffix : companionSuffixes)
            std::filesystem::remove(copy.string() + std::string(suffix), ec);
    }
    return removed;
}

FileStatus File::Rename(const std::string& from, const std::string& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) return FileStatus::Failed(ErrnoText(errno));
    return {};
}

// ---- paths ----

std::string Path::Combine(std::string_view directory, std::string_view fileName) {
    if (directory.empty()) return std::string(fileName);
    std::string out(directory);
    if (out.back() != '/') out.push_back('/');
    out.append(fileName);
    return out;
}

}  // namespace Platform
