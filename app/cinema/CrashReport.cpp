// The crash report. Sections: state; signal names and time; kept log lines; the handler; installing;
// reports of earlier runs. The backtrace itself is CrashBacktrace's.
//
// Everything from "signal names" to "the handler" runs inside the signal handler: no allocation, no
// stdio, no locks; only the calls listed in CrashReport.h (C2) on buffers made beforehand.
#include "CrashReport.h"

#include <fcntl.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <filesystem>

#include "CrashBacktrace.h"
#include "SignalSafeText.h"
#include "platform/core/Debug.h"
#include "platform/files/File.h"

namespace Cinema {

namespace {

// ---- state ----

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int kSignalCount = static_cast<int>(sizeof kSignals / sizeof kSignals[0]);
constexpr std::size_t kPathBytes = 4096;
constexpr std::size_t kAltStackBytes = 128 * 1024;

// The text has no terminating NUL; only `length` says how many bytes count, and it is zero until
// the slot is first used.
struct LogSlot {
    char text[CrashReport::kLineBytes];
    std::atomic<int> length{0};
};

// Lives in static storage, so the handler can use it without allocating. Install and Uninstall
// write the plain fields; the atomics are the ones that logging threads and the handler touch
// while the program runs.
struct State {
    bool installed = false;
    char newReportPath[kPathBytes] = {};
    char version[128] = {};
    int logFd = -1;
    int sink = 0;
    // Indexed like kSignals: entry i is what was installed for kSignals[i].
    struct sigaction previous[kSignalCount] = {};
    stack_t previousAltStack = {};
    bool ownAltStack = false;
    std::atomic<bool> handling{false};
    // Counts lines kept since Install and is not wrapped; the slot is this number modulo
    // kLogLines.
    std::atomic<unsigned> nextLine{0};
    LogSlot lines[CrashReport::kLogLines];
};

State gState;
// Static memory, because the crashing thread's stack may be used up. sigaltstack applies to the
// calling thread, so this serves the thread that calls Install.
alignas(16) char gAltStack[kAltStackBytes];

// ---- signal names and time ----

const char* SignalName(int sig) {
    switch (sig) {
        case SIGSEGV:
            return "SIGSEGV (segmentation fault)";
        case SIGBUS:
            return "SIGBUS (bus error)";
        case SIGFPE:
            return "SIGFPE (arithmetic error)";
        case SIGILL:
            return "SIGILL (illegal instruction)";
        case SIGABRT:
            return "SIGABRT (abort)";
    }
    return "an unexpected signal";
}

// A code means something only together with its signal: on Linux SEGV_MAPERR, BUS_ADRALN,
// FPE_INTDIV and ILL_ILLOPC are all 1. For other pairs the result is null and WriteReport leaves
// the cause out.
const char* Cause(int sig, int code) {
    if (sig == SIGSEGV && code == SEGV_MAPERR) return "address not mapped";
    if (sig == SIGSEGV && code == SEGV_ACCERR) return "no permission for the address";
    if (sig == SIGBUS && code == BUS_ADRALN) return "misaligned address";
    if (sig == SIGBUS && code == BUS_ADRERR) return "no such physical address";
    if (sig == SIGFPE && code == FPE_INTDIV) return "integer division by zero";
    if (sig == SIGFPE && code == FPE_INTOVF) return "integer overflow";
    if (sig == SIGFPE && code == FPE_FLTDIV) return "floating-point division by zero";
    if (sig == SIGILL && code == ILL_ILLOPC) return "illegal opcode";
    return nullptr;
}

// UTC from the clock, by the civil-from-days algorithm (gmtime is not signal-safe).
void WriteUtc(SignalSafeOut& out) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::int64_t secs = now.tv_sec;
    std::int64_t days = secs / 86400;
    std::int64_t rest = secs % 86400;
    // Moves day 0 from 1970-01-01 to 0000-03-01. Years that begin in March have the leap day last,
    // which keeps the month arithmetic regular. 2000-02-29 is day 11016 and becomes 730484.
    days += 719468;
    const std::int64_t era = days / 146097;
    const std::int64_t doe = days - era * 146097;
    // Removes the leap days before dividing by 365. In the example era is 4 and doe is 146096, so
    // yoe is (146096 - 100 + 4 - 1) / 365 = 399 and doy is 365.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months count from March as 0, and 153 is the days in five months from March. With doy 365,
    // mp is 1827 / 153 = 11, day is 365 - 337 + 1 = 29 and month is 2.
    const std::int64_t mp = (5 * doy + 2) / 153;
    const std::int64_t day = doy - (153 * mp + 2) / 5 + 1;
    const std::int64_t month = mp < 10 ? mp + 3 : mp - 9;
    // January and February belong to the March-based year before, hence the extra 1: 399 + 1600 +
    // 1 = 2000.
    const std::int64_t year = yoe + era * 400 + (month <= 2 ? 1 : 0);
    out.Number(static_cast<std::uint64_t>(year), 4).Text("-").Number(static_cast<std::uint64_t>(month), 2);
    out.Text("-").Number(static_cast<std::uint64_t>(day), 2).Text(" ");
    out.Number(static_cast<std::uint64_t>(rest / 3600), 2).Text(":");
    out.Number(static_cast<std::uint64_t>(rest / 60 % 60), 2).Text(":");
    out.Number(static_cast<std::uint64_t>(rest % 60), 2).Text(" UTC");
}

// ---- kept log lines ----

void KeepLine(const Platform::LogEntry& e) {
    const unsigned index = gState.nextLine.fetch_add(1, std::memory_order_relaxed);
    LogSlot& slot = gState.lines[index % CrashReport::kLogLines];
    const char* tag = Platform::Debug::LevelTag(e.level);
    std::size_t n = 0;
    auto put = [&](const char* s, std::size_t len) {
        // Tag and space count towards the limit: a six-byte tag leaves 293 of the 300 bytes for
        // the message, and the rest is dropped.
        for (std::size_t i = 0; i < len && n < sizeof slot.text; ++i) slot.text[n++] = s[i];
    };
    put(tag, std::strlen(tag));
    put(" ", 1);
    put(e.message.data(), e.message.size());
    // Stored after the bytes, with release order, to pair with the acquire load in WriteKeptLines.
    slot.length.store(static_cast<int>(n), std::memory_order_release);
}

void WriteKeptLines(SignalSafeOut& out) {
    const unsigned next = gState.nextLine.load(std::memory_order_acquire);
    const unsigned count = next < CrashReport::kLogLines ? next : CrashReport::kLogLines;
    // Goes from oldest to newest. With next at 45, i runs from 5 to 44 and starts in slot 5; with
    // next at 3, it runs from 0 to 2.
    for (unsigned i = next - count; i != next; ++i) {
        const LogSlot& slot = gState.lines[i % CrashReport::kLogLines];
        int n = slot.length.load(std::memory_order_acquire);
        // The crash may have overwritten this memory, so a length out of range becomes an empty
        // line instead of a read past the slot.
        if (n < 0 || n > CrashReport::kLineBytes) n = 0;
        out.Text(slot.text, static_cast<std::size_t>(n)).Text("\n");
    }
    if (count == 0) out.Text("(none)\n");
}

// ---- the handler ----

void WriteReport(int sig, siginfo_t* info, void* context) {
    const int fd = ::open(gState.newReportPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return;
    {
        // The inner scope destroys `out` while the descriptor is still open.
        SignalSafeOut out(fd);
        out.Text("Cinema crash report\n");
        out.Text("Version: ").Text(gState.version).Text("\n");
        out.Text("Signal: ").Text(SignalName(sig));
        if (info) {
            // On Linux, codes of zero or below mark signals sent by kill, raise or abort. si_pid
            // is valid then and there is no fault address; for a real fault it is the other way
            // round.
            if (info->si_code <= 0) {
                out.Text(", sent by process ").Number(static_cast<std::uint64_t>(info->si_pid));
            } else {
                if (const char* cause = Cause(sig, info->si_code)) out.Text(", ").Text(cause);
                if (sig != SIGABRT) {
                    out.Text(", at address ").Hex(reinterpret_cast<std::uintptr_t>(info->si_addr));
                }
            }
        }
        out.Text("\nTime: ");
        WriteUtc(out);
        out.Text("\nProcess: ").Number(static_cast<std::uint64_t>(::getpid())).Text("\n\n");
        // Puts the header in the file before the backtrace, so that it survives if naming the
        // frames hangs until the alarm.
        out.Flush();

        out.Text("Backtrace (innermost first):\n");
        CrashBacktrace::Write(out, context);
        out.Text("\nLast log lines:\n");
        WriteKeptLines(out);
    }
    ::close(fd);
}

void OnFatalSignal(int sig, siginfo_t* info, void* context) {
    // exchange returns the old value, so exactly one caller goes on. A different fatal signal
    // raised inside the handler also ends up here and waits for the alarm. pause returns after a
    // handled signal, hence the loop.
    if (gState.handling.exchange(true)) {
        for (;;) ::pause();  // C5: the first crash ends the process
    }
    ::alarm(CrashReport::kHandlerSeconds);
    WriteReport(sig, info, context);
    {
        // Written straight to the descriptors rather than through Debug, whose sinks, such as
        // LogFile's, build strings and so allocate.
        SignalSafeOut line(gState.logFd);
        line.Text("[error] Fatal signal ").Text(SignalName(sig)).Text("; the crash report is in ");
        line.Text(gState.newReportPath).Text("\n");
    }
    {
        SignalSafeOut line(2);
        line.Text("[error] Fatal signal ").Text(SignalName(sig)).Text("; the crash report is in ");
        line.Text(gState.newReportPath).Text("\n");
    }
    ::alarm(0);

    // C4: hand over to the handler from before, or die of the same signal.
    int slot = 0;
    while (slot < kSignalCount && kSignals[slot] != sig) ++slot;
    const struct sigaction* before = slot < kSignalCount ? &gState.previous[slot] : nullptr;
    // SA_SIGINFO tells which of the two handler members is valid. The earlier action is reinstated
    // before the call, so if its handler returns and the fault repeats, it gets the signal
    // directly.
    if (before && (before->sa_flags & SA_SIGINFO) && before->sa_sigaction) {
        ::sigaction(sig, before, nullptr);
        before->sa_sigaction(sig, info, context);
        return;
    }
    // SIG_DFL and SIG_IGN are markers that cannot be called. Both fall through to the default
    // action, so even a signal ignored before ends the process.
    if (before && !(before->sa_flags & SA_SIGINFO) && before->sa_handler != SIG_DFL &&
        before->sa_handler != SIG_IGN) {
        ::sigaction(sig, before, nullptr);
        before->sa_handler(sig);
        return;
    }
    struct sigaction dfl = {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    ::sigaction(sig, &dfl, nullptr);
    // Pending until the handler returns; a fault also happens again on return, now with the default.
    ::raise(sig);
}

// ---- installing ----

bool CopyInto(char* to, std::size_t size, const std::string& from) {
    // The extra byte is the terminating NUL. When the text does not fit, `to` is left as it was.
    if (from.size() + 1 > size) return false;
    std::memcpy(to, from.c_str(), from.size() + 1);
    return true;
}

// The folder as an absolute path, so that what the report and the notice say holds from anywhere.
std::string Absolute(const std::string& folder) {
    // The error_code overload does not throw; on failure the folder is used as given. Normalising
    // works on the text alone: "data/../saves" under "/games" becomes "/games/saves".
    std::error_code ec;
    std::filesystem::path p = std::filesystem::absolute(folder, ec);
    return ec ? folder : p.lexically_normal().string();
}

}  // namespace

bool CrashReport::Install(const std::string& folder, const std::string& version, int logFd) {
    const std::string reportPath = Absolute(folder) + "/" + kNewReportName;
    // Checked before Uninstall, so a refused call leaves an earlier installation working. The path
    // may have 4095 bytes plus the NUL.
    if (reportPath.size() + 1 > kPathBytes) {
        Platform::Debug::LogError("Crash reports are off: the data folder's path is too long (" + folder +
                                  ")");
        return false;
    }
    // Must come before the handlers are set again: otherwise `previous` would record OnFatalSignal
    // itself, and the handler would hand over to itself.
    Uninstall();
    (void)CopyInto(gState.newReportPath, sizeof gState.newReportPath, reportPath);
    // A version that is too long is cut to 127 bytes; a path is refused instead, since a cut one
    // would name another file.
    if (!CopyInto(gState.version, sizeof gState.version, version)) {
        (void)CopyInto(gState.version, sizeof gState.version, version.substr(0, sizeof gState.version - 1));
    }
    // Asks for a descriptor of 3 or above, so the copy cannot take the place of a closed standard
    // stream. A failed copy gives -1, the same as no log file.
    gState.logFd = logFd >= 0 ? ::fcntl(logFd, F_DUPFD_CLOEXEC, 3) : -1;
    gState.handling = false;
    gState.nextLine = 0;

    // Comes before the handlers are installed, because a crash may need what it prepares from that
    // moment on.
    CrashBacktrace::Prepare();

    // A signal stack of our own unless the thread has a big enough one (a sanitizer's).
    stack_t current = {};
    gState.ownAltStack = false;
    if (::sigaltstack(nullptr, &current) == 0 &&
        ((current.ss_flags & SS_DISABLE) || current.ss_size < kAltStackBytes)) {
        stack_t alt = {};
        alt.ss_sp = gAltStack;
        alt.ss_size = sizeof gAltStack;
        if (::sigaltstack(&alt, &gState.previousAltStack) == 0) gState.ownAltStack = true;
    }

    gState.sink = Platform::Debug::AddSink(KeepLine);
    for (int i = 0; i < kSignalCount; ++i) {
        struct sigaction action = {};
        action.sa_sigaction = OnFatalSignal;
        // Without SA_ONSTACK the handler would run on the crashed stack and ignore the alternate
        // one.
        action.sa_flags = SA_SIGINFO | SA_ONSTACK;
        sigemptyset(&action.sa_mask);
        ::sigaction(kSignals[i], &action, &gState.previous[i]);
    }
    gState.installed = true;
    return true;
}

void CrashReport::Uninstall() {
    if (!gState.installed) return;
    // The handlers go first, so that a crash during the rest of the teardown no longer reaches
    // OnFatalSignal with its descriptor closed.
    for (int i = 0; i < kSignalCount; ++i) ::sigaction(kSignals[i], &gState.previous[i], nullptr);
    Platform::Debug::RemoveSink(gState.sink);
    gState.sink = 0;
    if (gState.logFd >= 0) ::close(gState.logFd);
    gState.logFd = -1;
    if (gState.ownAltStack) (void)::sigaltstack(&gState.previousAltStack, nullptr);
    gState.ownAltStack = false;
    gState.installed = false;
}

bool CrashReport::installed() {
    return gState.installed;
}

// ---- reports of earlier runs ----

std::string CrashReport::TakePendingReport(const std::string& folder) {
    // Call this before a crash of the current run can happen: WriteReport truncates the same file
    // name. If the rename fails, the file is found and announced again at the next start.
    const std::string pending = Absolute(folder) + "/" + kNewReportName;
    if (!Platform::File::Exists(pending)) return {};
    std::string report = Absolute(folder) + "/" + kReportName;
    if (Platform::FileStatus moved = Platform::File::Rename(pending, report); !moved) {
        report = pending;  // it stays where it is; the warning still points at it
    }
    Platform::Debug::LogWarning("The last run crashed; its report is in " + report);
    return report;
}

}  // namespace Cinema
