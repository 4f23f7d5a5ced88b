/*
 * Filters each log line by a minimum level, then prints it to stderr and hands it to the
 * registered sinks in the order they were added. The level-named calls all go through Write, which
 * reads the one shared state that the setters change. A capture is itself a sink, registered from
 * construction to destruction, so it holds only lines that passed the minimum level.
 */
#include "platform/core/Debug.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "platform/core/Object.h"

namespace Platform {

namespace {
struct LogState {
    LogLevel minimum = LogLevel::Info;
    bool console = true;
    int nextSink = 1;
    std::vector<std::pair<int, Debug::Sink>> sinks;
};
// Built on first use, so logging works even from another file's static initialiser.
LogState& State() {
    static LogState s;
    return s;
}
}  // namespace

const char* Debug::LevelTag(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "[debug]";
        case LogLevel::Info:
            return "[info]";
        case LogLevel::Warning:
            return "[warning]";
        case LogLevel::Error:
            return "[error]";
    }
    return "[info]";
}

void Debug::Write(LogLevel level, std::string_view message, const Object* context) {
    LogState& s = State();
    if (level < s.minimum) return;
    if (s.console) {
        // A string_view need not end in a null, so the length is passed as the precision.
        std::fprintf(stderr, "%s %.*s\n", LevelTag(level), static_cast<int>(message.size()), message.data());
    }
    if (s.sinks.empty()) return;  // the entry's copies of the texts are for the sinks alone
    LogEntry e{level, std::string(message), context ? context->name : std::string()};
    // A sink may add or remove sinks: walk a copy of the ids.
    auto sinks = s.sinks;
    // A sink removed during this walk still gets this line; one added starts with the next.
    for (auto& [id, sink] : sinks) sink(e);
}

void Debug::LogDebug(std::string_view m, const Object* c) {
    Write(LogLevel::Debug, m, c);
}
void Debug::Log(std::string_view m, const Object* c) {
    Write(LogLevel::Info, m, c);
}
void Debug::LogWarning(std::string_view m, const Object* c) {
    Write(LogLevel::Warning, m, c);
}
void Debug::LogError(std::string_view m, const Object* c) {
    Write(LogLevel::Error, m, c);
}

void Debug::SetMinimumLevel(LogLevel level) {
    State().minimum = level;
}
LogLevel Debug::MinimumLevel() {
    return State().minimum;
}
void Debug::SetConsoleEnabled(bool on) {
    State().console = on;
}

int Debug::AddSink(Sink sink) {
    LogState& s = State();
    // Ids start at 1 and are not reused, so removing an old id, or 0, erases nothing.
    int id = s.nextSink++;
    s.sinks.emplace_back(id, std::move(sink));
    return id;
}

void Debug::RemoveSink(int id) {
    auto& v = State().sinks;
    v.erase(std::remove_if(v.begin(), v.end(), [id](const auto& p) { return p.first == id; }), v.end());
}

LogCapture::LogCapture() {
    // The sink holds this object's address, so the destructor must remove it.
    _sink = Debug::AddSink([this](const LogEntry& e) { _entries.push_back(e); });
}
LogCapture::~LogCapture() {
    Debug::RemoveSink(_sink);
}

std::vector<std::string> LogCapture::Messages() const {
    std::vector<std::string> out;
    for (const auto& e : _entries) out.push_back(e.message);
    return out;
}
std::vector<std::string> LogCapture::Messages(LogLevel level) const {
    std::vector<std::string> out;
    for (const auto& e : _entries)
        if (e.level == level) out.push_back(e.message);
    return out;
}
// Compares whole messages: "disk" does not match a logged "disk full".
bool LogCapture::Contains(std::string_view message) const {
    return Count(message) > 0;
}
int LogCapture::Count(std::string_view message) const {
    int n = 0;
    for (const auto& e : _entries)
        if (e.message == message) ++n;
    return n;
}

}  // namespace Platform
