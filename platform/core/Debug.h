#pragma once
// The engine's log. Lines go to stderr as "[info] text", "[warning] text", "[error] text" and, when the
// minimum level allows it, "[debug] text". Sinks receive every line at or above the minimum level;
// tests use LogCapture to read exact lines.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class Object;

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

struct LogEntry {
    LogLevel level = LogLevel::Info;
    std::string message;
    std::string contextName;  // name of the context object, empty when none was given
};

class Debug {
  public:
    using Sink = std::function<void(const LogEntry&)>;

    static void LogDebug(std::string_view message, const Object* context = nullptr);
    static void Log(std::string_view message, const Object* context = nullptr);
    static void LogWarning(std::string_view message, const Object* context = nullptr);
    static void LogError(std::string_view message, const Object* context = nullptr);
    static void Write(LogLevel level, std::string_view message, const Object* context = nullptr);

    // Lines below this level are dropped (default Info; --verbose sets Debug).
    static void SetMinimumLevel(LogLevel level);
    [[nodiscard]] static LogLevel MinimumLevel();
    // Whether lines are also printed to stderr (default on).
    static void SetConsoleEnabled(bool on);

    static int AddSink(Sink sink);
    static void RemoveSink(int id);

    [[nodiscard]] static const char* LevelTag(LogLevel level);
};

// Collects log lines for as long as it lives (tests).
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    [[nodiscard]] const std::vector<LogEntry>& entries() const { return _entries; }
    // Messages only, in order, optionally of one level.
    [[nodiscard]] std::vector<std::string> Messages() const;
    [[nodiscard]] std::vector<std::string> Messages(LogLevel level) const;
    [[nodiscard]] bool Contains(std::string_view message) const;
    [[nodiscard]] int Count(std::string_view message) const;
    void Clear() { _entries.clear(); }

  private:
    std::vector<LogEntry> _entries;
    int _sink = 0;
};

}  // namespace Platform
