/*
 * Writes a run's log line by line to a file descriptor, after moving the previous run's file
 * aside. Open writes the version and date and registers a sink, which queues lines in _held or
 * writes them at once, depending on _holding. SetRenderer adds the last header line and releases
 * the queue; a full queue or Close releases it too. The sink captures `this`, so it must be
 * removed before the object goes, which the destructor does through Close.
 */
#include "LogFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include "platform/core/Debug.h"
#include "platform/files/File.h"

namespace Cinema {

namespace {

std::string LocalDate() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[64];
    if (std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S %z", &local) == 0) return "unknown";
    return text;
}

}  // namespace

LogFile::~LogFile() {
    Close();
}

bool LogFile::Open(const std::string& folder, const std::string& version) {
    Close();
    _path = folder + "/" + kFileName;
    const std::string previous = folder + "/" + kPreviousName;
    if (Platform::File::Exists(_path)) {
        if (Platform::FileStatus moved = Platform::File::Rename(_path, previous); !moved) {
            Platform::Debug::LogWarning("Could not keep the last log as " + previous + ": " + moved.error);
        }
    }
    // If the rename failed, the old log is still here and O_TRUNC empties it. O_APPEND puts each
    // write at the end, including those made through fd().
    _fd = ::open(_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0644);
    if (_fd < 0) {
        Platform::Debug::LogError("Could not open the log file " + _path + ": " + std::strerror(errno));
        return false;
    }
    _rendererKnown = false;
    _holding = true;
    _held.clear();
    WriteLine("Cinema " + version);
    WriteLine("Date: " + LocalDate());
    _sink = Platform::Debug::AddSink([this](const Platform::LogEntry& e) {
        std::string line = std::string(Platform::Debug::LevelTag(e.level)) + " " + e.message;
        if (!_holding) {
            WriteLine(line);
            return;
        }
        _held.push_back(std::move(line));
        // The 200th held line triggers the release; later ones are written directly.
        if (_held.size() >= kMaxHeldLines) Release();
    });
    return true;
}

void LogFile::SetRenderer(const std::string& description) {
    if (_fd < 0 || _rendererKnown) return;
    _rendererKnown = true;
    WriteLine("GL renderer: " + (description.empty() ? std::string("none (headless run)") : description));
    Release();
}

void LogFile::Close() {
    if (_sink != 0) {
        // Removed first, so no new line arrives while the queue is written and the descriptor
        // closed.
        Platform::Debug::RemoveSink(_sink);
        _sink = 0;
    }
    if (_fd < 0) return;
    Release();
    ::close(_fd);
    _fd = -1;
}

void LogFile::Release() {
    _holding = false;
    for (const std::string& line : _held) WriteLine(line);
    _held.clear();
}

void LogFile::WriteLine(const std::string& line) {
    if (_fd < 0) return;
    std::string bytes = line + "\n";
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(_fd, p, left);
        // An interrupted write is tried again, and a partial one continues from the first
        // unwritten byte.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;  // a full disk: the console still has the line
        p += n;
        left -= static_cast<std::size_t>(n);
    }
}

}  // namespace Cinema
