// Sections: reads, atomic writes, moving aside, paths.
#include "platform/files/File.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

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
    for (int n = 1;; ++n) {
        std::string candidate = n == 1 ? base : base + "-" + std::to_string(n);
        if (Exists(candidate)) continue;
        if (!companionSuffix.empty() && Exists(candidate + std::string(companionSuffix))) continue;
        return candidate;
    }
}

FileStatus File::MoveAside(const std::string& path, std::string_view label, std::string& movedTo) {
    movedTo = FreeSiblingName(path, label);
    FileStatus s = Rename(path, movedTo);
    if (!s) movedTo.clear();
    return s;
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
