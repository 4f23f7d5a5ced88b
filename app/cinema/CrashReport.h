#pragma once
// CrashReport: what a fatal signal leaves behind for the player to send, and the word about it at
// the next start.
//
// Rules:
//   C1. Install catches SIGSEGV, SIGBUS, SIGFPE, SIGILL and SIGABRT (abort, failed assertions,
//       std::terminate). The handler writes "<data folder>/cinema-crash-new.txt": the build version,
//       the signal and its cause, the time (UTC), a backtrace of the crashing thread, innermost frame
//       first and named by addr2line (function, and source line where the build has debug
//       information), and the last kLogLines lines of the log.
//   C2. The handler does only what is safe inside a signal handler: paths, the addr2line command line
//       and every buffer are made at Install; it uses open/read/write/close, backtrace() (its unwinder
//       loaded at Install), a raw clone + execve for addr2line (no fork handlers, no allocator locks
//       that the crashed thread may hold), poll, waitpid and kill. It runs on its own stack, so a
//       stack overflow is reported too.
//   C3. Naming is bounded: addr2line gets kSymboliseSeconds in all; without it, or past that time, a
//       frame stays "<module>+0x<offset>", which the same build can still name. An alarm ends a
//       handler stuck for kHandlerSeconds.
//   C4. After the report one line goes to the console and to the log file: "[error] Fatal signal
//       SIGSEGV (segmentation fault); the crash report is in <path>". Then the handler that was
//       installed before (a sanitizer's) runs, or the default action ends the process with the same
//       signal, so the exit status still tells how it died.
//   C5. One report per crash: a second thread that faults while the report is written waits for the
//       first to end the process.
//   C6. TakePendingReport, at start: a report left by an earlier run is renamed "cinema-crash.txt"
//       (replacing an older one) and announced once, as the warning "The last run crashed; its report
//       is in <path>".
#include <string>

namespace Cinema {

class CrashReport {
  public:
    static constexpr const char* kNewReportName = "cinema-crash-new.txt";
    static constexpr const char* kReportName = "cinema-crash.txt";
    // Log lines kept for the report (C1), each cut at kLineBytes bytes.
    static constexpr int kLogLines = 40;
    static constexpr int kLineBytes = 300;
    static constexpr int kMaxFrames = 64;
    static constexpr int kSymboliseSeconds = 10;  // C3
    static constexpr int kHandlerSeconds = 30;    // C3

    // Installs the handlers and starts keeping log lines (C1, C2). `logFd` is the log file's
    // descriptor for the line of C4 (-1: none); it is duplicated, so the caller may close its own.
    // False, with an error logged, when the folder's path is too long for the report's; installing
    // again replaces the folder, version and descriptor.
    static bool Install(const std::string& folder, const std::string& version, int logFd = -1);
    // Puts the handlers that were there before back and stops keeping lines (tests, shutdown).
    static void Uninstall();
    [[nodiscard]] static bool installed();

    // C6. The announced report's path, or empty when the last run left none.
    [[nodiscard]] static std::string TakePendingReport(const std::string& folder);
};

}  // namespace Cinema
