// The crash report. Sections: state; signal-safe text; kept log lines; modules; naming frames with
// addr2line; the handler; installing; reports of earlier runs.
//
// Everything from "signal-safe text" to "the handler" runs inside the signal handler: no allocation,
// no stdio, no locks; only the calls listed in CrashReport.h (C2) on buffers made beforehand.
#include "CrashReport.h"

#include <execinfo.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <ucontext.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/core/Debug.h"
#include "platform/files/File.h"

namespace Cinema {

namespace {

// ---- state ----

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int kSignalCount = static_cast<int>(sizeof kSignals / sizeof kSignals[0]);
constexpr std::size_t kPathBytes = 4096;
constexpr std::size_t kMapsBytes = 512 * 1024;  // /proc/self/maps of a process with GL drivers: ~100 KiB
constexpr int kMaxMappings = 8192;
constexpr std::size_t kNamesBytes = 256 * 1024;  // addr2line's answers for every frame
constexpr std::size_t kAltStackBytes = 128 * 1024;

struct LogSlot {
    char text[CrashReport::kLineBytes];
    std::atomic<int> length{0};
};

struct Mapping {
    std::uintptr_t start = 0;
    std::uintptr_t end = 0;
    std::uintptr_t fileOffset = 0;
    const char* path = nullptr;  // inside gMaps
};

struct Frame {
    std::uintptr_t pc = 0;  // the address looked up: the faulting instruction, else a return address - 1
    int mapping = -1;       // into gMappings; -1 when the address is in no file
    std::uintptr_t fileAddress = 0;
    const char* name = nullptr;  // addr2line's answer, inside gNames (lines after the first start with " (")
    std::size_t nameLength = 0;
};

struct State {
    bool installed = false;
    char newReportPath[kPathBytes] = {};
    char version[128] = {};
    char addr2line[kPathBytes] = {};
    int logFd = -1;
    int sink = 0;
    struct sigaction previous[kSignalCount] = {};
    stack_t previousAltStack = {};
    bool ownAltStack = false;
    std::atomic<bool> handling{false};
    std::atomic<unsigned> nextLine{0};
    LogSlot lines[CrashReport::kLogLines];
};

State gState;
alignas(16) char gAltStack[kAltStackBytes];
char gMaps[kMapsBytes];
Mapping gMappings[kMaxMappings];
int gMappingCount = 0;
char gNames[kNamesBytes];
std::size_t gNamesUsed = 0;
Frame gFrames[CrashReport::kMaxFrames];
int gFrameCount = 0;

// ---- signal-safe text ----

void WriteAll(int fd, const char* p, std::size_t n) {
    while (fd >= 0 && n > 0) {
        ssize_t w = ::write(fd, p, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return;
        p += w;
        n -= static_cast<std::size_t>(w);
    }
}

// A line being put together on the stack, written out in one piece.
class Out {
  public:
    explicit Out(int fd) : _fd(fd) {}
    ~Out() { Flush(); }
    Out(const Out&) = delete;
    Out& operator=(const Out&) = delete;

    Out& Text(const char* s, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) {
            if (_used == sizeof _buffer) Flush();
            _buffer[_used++] = s[i];
        }
        return *this;
    }
    Out& Text(const char* s) { return Text(s, std::strlen(s)); }
    Out& Number(std::uint64_t v, int minDigits = 1) {
        char digits[24];
        int n = 0;
        do {
            digits[n++] = static_cast<char>('0' + v % 10);
            v /= 10;
        } while (v != 0 && n < 24);
        while (n < minDigits && n < 24) digits[n++] = '0';
        while (n > 0) Text(&digits[--n], 1);
        return *this;
    }
    Out& Hex(std::uint64_t v) {
        char digits[20];
        int n = 0;
        do {
            digits[n++] = "0123456789abcdef"[v & 0xf];
            v >>= 4;
        } while (v != 0);
        Text("0x");
        while (n > 0) Text(&digits[--n], 1);
        return *this;
    }
    void Flush() {
        WriteAll(_fd, _buffer, _used);
        _used = 0;
    }

  private:
    int _fd;
    char _buffer[1024];
    std::size_t _used = 0;
};

void FormatHex(std::uint64_t v, char* out, std::size_t size) {
    char digits[20];
    int n = 0;
    do {
        digits[n++] = "0123456789abcdef"[v & 0xf];
        v >>= 4;
    } while (v != 0);
    std::size_t i = 0;
    if (size < 4) return;
    out[i++] = '0';
    out[i++] = 'x';
    while (n > 0 && i + 1 < size) out[i++] = digits[--n];
    out[i] = '\0';
}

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
void WriteUtc(Out& out) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::int64_t secs = now.tv_sec;
    std::int64_t days = secs / 86400;
    std::int64_t rest = secs % 86400;
    days += 719468;
    const std::int64_t era = days / 146097;
    const std::int64_t doe = days - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const std::int64_t day = doy - (153 * mp + 2) / 5 + 1;
    const std::int64_t month = mp < 10 ? mp + 3 : mp - 9;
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
        for (std::size_t i = 0; i < len && n < sizeof slot.text; ++i) slot.text[n++] = s[i];
    };
    put(tag, std::strlen(tag));
    put(" ", 1);
    put(e.message.data(), e.message.size());
    slot.length.store(static_cast<int>(n), std::memory_order_release);
}

void WriteKeptLines(Out& out) {
    const unsigned next = gState.nextLine.load(std::memory_order_acquire);
    const unsigned count = next < CrashReport::kLogLines ? next : CrashReport::kLogLines;
    for (unsigned i = next - count; i != next; ++i) {
        const LogSlot& slot = gState.lines[i % CrashReport::kLogLines];
        int n = slot.length.load(std::memory_order_acquire);
        if (n < 0 || n > CrashReport::kLineBytes) n = 0;
        out.Text(slot.text, static_cast<std::size_t>(n)).Text("\n");
    }
    if (count == 0) out.Text("(none)\n");
}

// ---- modules ----

std::uintptr_t ParseHex(const char*& p) {
    std::uintptr_t v = 0;
    for (;; ++p) {
        const char c = *p;
        if (c >= '0' && c <= '9') {
            v = v * 16 + static_cast<std::uintptr_t>(c - '0');
        } else if (c >= 'a' && c <= 'f') {
            v = v * 16 + static_cast<std::uintptr_t>(c - 'a' + 10);
        } else {
            return v;
        }
    }
}

// Past the spaces, one field and the spaces after it.
const char* SkipField(const char* p) {
    while (*p == ' ') ++p;
    while (*p != '\0' && *p != ' ') ++p;
    while (*p == ' ') ++p;
    return p;
}

// Reads /proc/self/maps into gMappings: the file-backed mappings with their addresses and offsets.
void ReadMappings() {
    gMappingCount = 0;
    const int fd = ::open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    std::size_t used = 0;
    while (used + 1 < kMapsBytes) {
        ssize_t n = ::read(fd, gMaps + used, kMapsBytes - 1 - used);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        used += static_cast<std::size_t>(n);
    }
    ::close(fd);
    gMaps[used] = '\0';
    // Each line: "start-end perms offset dev inode [path]"; lines are cut in place at their ends.
    char* line = gMaps;
    while (*line != '\0' && gMappingCount < kMaxMappings) {
        char* end = std::strchr(line, '\n');
        if (end) *end = '\0';
        const char* p = line;
        Mapping m;
        m.start = ParseHex(p);
        if (*p == '-') ++p;
        m.end = ParseHex(p);
        p = SkipField(p);  // permissions
        m.fileOffset = ParseHex(p);
        p = SkipField(SkipField(p));  // device, inode
        while (*p == ' ') ++p;
        if (*p == '/') {
            m.path = p;
            // A replaced file reads "<path> (deleted)"; addr2line wants the path alone.
            if (char* deleted = std::strstr(const_cast<char*>(p), " (deleted)")) *deleted = '\0';
            gMappings[gMappingCount++] = m;
        }
        if (!end) break;
        line = end + 1;
    }
}

// The address that addr2line wants for `pc` in mapping `index`: the address itself in a fixed-address
// executable, else its distance from where the file's first mapping starts.
std::uintptr_t FileAddress(int index, std::uintptr_t pc) {
    const char* path = gMappings[index].path;
    std::uintptr_t base = gMappings[index].start - gMappings[index].fileOffset;
    for (int i = 0; i < gMappingCount; ++i) {
        if (gMappings[i].fileOffset == 0 && std::strcmp(gMappings[i].path, path) == 0) {
            base = gMappings[i].start;
            break;
        }
    }
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        unsigned char header[18] = {};
        const bool read = ::pread(fd, header, sizeof header, 0) == static_cast<ssize_t>(sizeof header);
        ::close(fd);
        constexpr int kElfTypeExecutable = 2;  // ET_EXEC: linked at fixed addresses
        if (read &&
            std::memcmp(header,
                        "\x7f"
                        "ELF",
                        4) == 0 &&
            header[16] == kElfTypeExecutable && header[17] == 0) {
            return pc;
        }
    }
    return pc - base;
}

void FindModules() {
    ReadMappings();
    for (int f = 0; f < gFrameCount; ++f) {
        Frame& frame = gFrames[f];
        for (int i = 0; i < gMappingCount; ++i) {
            if (frame.pc >= gMappings[i].start && frame.pc < gMappings[i].end) {
                frame.mapping = i;
                frame.fileAddress = FileAddress(i, frame.pc);
                break;
            }
        }
    }
}

const char* BaseName(const char* path) {
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

// ---- naming frames with addr2line ----

std::int64_t NowMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<std::int64_t>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

// Runs addr2line on the frames of one module and hands each frame its answer. `deadline` in NowMs.
void NameFramesOf(const char* path, std::int64_t deadline) {
    static char addresses[CrashReport::kMaxFrames][24];
    static char* argv[CrashReport::kMaxFrames + 12];
    int frameOf[CrashReport::kMaxFrames];
    int count = 0;
    int a = 0;
    argv[a++] = gState.addr2line;
    argv[a++] = const_cast<char*>("-C");  // demangle
    argv[a++] = const_cast<char*>("-f");  // function names
    argv[a++] = const_cast<char*>("-i");  // inlined callers too
    argv[a++] = const_cast<char*>("-p");  // one line per location
    argv[a++] = const_cast<char*>("-a");  // each answer starts with its address
    argv[a++] = const_cast<char*>("-e");
    argv[a++] = const_cast<char*>(path);
    for (int f = 0; f < gFrameCount; ++f) {
        const Frame& frame = gFrames[f];
        if (frame.mapping < 0 || frame.name || std::strcmp(gMappings[frame.mapping].path, path) != 0)
            continue;
        FormatHex(frame.fileAddress, addresses[count], sizeof addresses[count]);
        argv[a++] = addresses[count];
        frameOf[count++] = f;
    }
    argv[a] = nullptr;
    if (count == 0) return;

    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) return;
    static char* const envp[] = {const_cast<char*>("LC_ALL=C"), nullptr};
    // A raw clone with fork's meaning: unlike fork() it runs no fork handlers and takes none of the
    // allocator's locks, which the crashed thread may be holding.
    const long pid = ::syscall(SYS_clone, SIGCHLD, 0, 0, 0, 0);
    if (pid == 0) {
        ::dup2(pipeFds[1], 1);
        const int devNull = ::open("/dev/null", O_WRONLY);
        if (devNull >= 0) ::dup2(devNull, 2);
        ::execve(gState.addr2line, argv, envp);
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    if (pid < 0) {
        ::close(pipeFds[0]);
        return;
    }
    const std::size_t start = gNamesUsed;
    bool finished = false;
    while (gNamesUsed + 1 < kNamesBytes) {
        const std::int64_t left = deadline - NowMs();
        if (left <= 0) break;
        pollfd p{pipeFds[0], POLLIN, 0};
        const int ready = ::poll(&p, 1, static_cast<int>(left));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) break;
        ssize_t n = ::read(pipeFds[0], gNames + gNamesUsed, kNamesBytes - 1 - gNamesUsed);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            finished = n == 0;
            break;
        }
        gNamesUsed += static_cast<std::size_t>(n);
    }
    ::close(pipeFds[0]);
    if (!finished) ::kill(static_cast<pid_t>(pid), SIGKILL);
    int status = 0;
    while (::waitpid(static_cast<pid_t>(pid), &status, 0) < 0 && errno == EINTR) {
    }
    if (!finished) {
        gNamesUsed = start;  // a partial answer could pair names with the wrong frames
        return;
    }
    gNames[gNamesUsed] = '\0';

    // Answers in order: "0x<address>: <name> at <file>:<line>", then " (inlined by) ..." lines.
    int answer = -1;
    char* p = gNames + start;
    while (*p != '\0') {
        char* end = std::strchr(p, '\n');
        if (!end) end = p + std::strlen(p);
        if (p[0] == '0' && p[1] == 'x') {
            ++answer;
            if (answer >= count) break;
            char* name = std::strstr(p, ": ");
            Frame& frame = gFrames[frameOf[answer]];
            if (name && name < end && std::strncmp(name + 2, "??", 2) != 0) {
                frame.name = name + 2;
                frame.nameLength = static_cast<std::size_t>(end - frame.name);
            }
        } else if (answer >= 0 && answer < count && gFrames[frameOf[answer]].name) {
            Frame& frame = gFrames[frameOf[answer]];
            frame.nameLength = static_cast<std::size_t>(end - frame.name);  // takes the inlined lines in
        }
        if (*end == '\0') break;
        p = end + 1;
    }
}

void NameFrames() {
    gNamesUsed = 0;
    if (gState.addr2line[0] == '\0') return;
    const std::int64_t deadline = NowMs() + CrashReport::kSymboliseSeconds * 1000;
    for (int f = 0; f < gFrameCount; ++f) {
        const Frame& frame = gFrames[f];
        if (frame.mapping < 0 || frame.name) continue;
        bool seen = false;  // each module once, at its first frame
        for (int g = 0; g < f && !seen; ++g) {
            seen = gFrames[g].mapping >= 0 &&
                   std::strcmp(gMappings[gFrames[g].mapping].path, gMappings[frame.mapping].path) == 0;
        }
        if (!seen) NameFramesOf(gMappings[frame.mapping].path, deadline);
    }
}

// ---- the handler ----

std::uintptr_t FaultingPc(void* context) {
    auto* uc = static_cast<ucontext_t*>(context);
    if (!uc) return 0;
#if defined(__x86_64__)
    return static_cast<std::uintptr_t>(uc->uc_mcontext.gregs[REG_RIP]);
#elif defined(__aarch64__)
    return static_cast<std::uintptr_t>(uc->uc_mcontext.pc);
#else
    return 0;
#endif
}

// The crashing thread's frames, from the interrupted instruction outwards (the handler's own frames and
// the signal trampoline are left out).
void CollectFrames(void* context) {
    void* pcs[CrashReport::kMaxFrames];
    const int n = ::backtrace(pcs, CrashReport::kMaxFrames);
    const std::uintptr_t faulting = FaultingPc(context);
    int first = 0;
    for (int i = 0; i < n; ++i) {
        if (reinterpret_cast<std::uintptr_t>(pcs[i]) == faulting) {
            first = i;
            break;
        }
    }
    gFrameCount = 0;
    for (int i = first; i < n; ++i) {
        Frame& frame = gFrames[gFrameCount++];
        frame = Frame{};
        frame.pc = reinterpret_cast<std::uintptr_t>(pcs[i]);
        // A return address points after its call; the call itself is one byte back.
        if (i != first || faulting == 0) frame.pc -= 1;
    }
}

void WriteFrames(Out& out) {
    for (int f = 0; f < gFrameCount; ++f) {
        const Frame& frame = gFrames[f];
        out.Text("  #").Number(static_cast<std::uint64_t>(f)).Text(" ");
        if (frame.name) {
            // Inlined callers come on their own lines, indented under the frame.
            const char* p = frame.name;
            const char* end = frame.name + frame.nameLength;
            while (p < end) {
                const char* nl =
                    static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
                const char* lineEnd = nl ? nl : end;
                // Code built without debug information has no source line: leave out the "??".
                constexpr char kNoLine[] = " at ??:?";
                constexpr std::size_t kNoLineLength = sizeof kNoLine - 1;
                std::size_t length = static_cast<std::size_t>(lineEnd - p);
                if (length >= kNoLineLength &&
                    std::memcmp(lineEnd - kNoLineLength, kNoLine, kNoLineLength) == 0) {
                    length -= kNoLineLength;
                }
                out.Text(p, length);
                if (!nl) break;
                out.Text("\n     ");
                p = nl + 1;
            }
            out.Text(" ");
        }
        out.Text("[");
        if (frame.mapping >= 0) {
            out.Text(BaseName(gMappings[frame.mapping].path)).Text("+").Hex(frame.fileAddress);
        } else {
            out.Hex(frame.pc);
        }
        out.Text("]\n");
    }
    if (gFrameCount == 0) out.Text("  (no frames)\n");
}

void WriteReport(int sig, siginfo_t* info, void* context) {
    const int fd = ::open(gState.newReportPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return;
    {
        Out out(fd);
        out.Text("Cinema crash report\n");
        out.Text("Version: ").Text(gState.version).Text("\n");
        out.Text("Signal: ").Text(SignalName(sig));
        if (info) {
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
        out.Flush();

        CollectFrames(context);
        FindModules();
        NameFrames();
        out.Text("Backtrace (innermost first):\n");
        WriteFrames(out);
        if (gState.addr2line[0] == '\0') {
            out.Text("  (addr2line was not found, so the frames are not named: install binutils)\n");
        }
        out.Text("\nLast log lines:\n");
        WriteKeptLines(out);
    }
    ::close(fd);
}

void OnFatalSignal(int sig, siginfo_t* info, void* context) {
    if (gState.handling.exchange(true)) {
        for (;;) ::pause();  // C5: the first crash ends the process
    }
    ::alarm(CrashReport::kHandlerSeconds);
    WriteReport(sig, info, context);
    {
        Out line(gState.logFd);
        line.Text("[error] Fatal signal ").Text(SignalName(sig)).Text("; the crash report is in ");
        line.Text(gState.newReportPath).Text("\n");
    }
    {
        Out line(2);
        line.Text("[error] Fatal signal ").Text(SignalName(sig)).Text("; the crash report is in ");
        line.Text(gState.newReportPath).Text("\n");
    }
    ::alarm(0);

    // C4: hand over to the handler from before, or die of the same signal.
    int slot = 0;
    while (slot < kSignalCount && kSignals[slot] != sig) ++slot;
    const struct sigaction* before = slot < kSignalCount ? &gState.previous[slot] : nullptr;
    if (before && (before->sa_flags & SA_SIGINFO) && before->sa_sigaction) {
        ::sigaction(sig, before, nullptr);
        before->sa_sigaction(sig, info, context);
        return;
    }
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
    if (from.size() + 1 > size) return false;
    std::memcpy(to, from.c_str(), from.size() + 1);
    return true;
}

std::string FindAddr2line() {
    const char* path = std::getenv("PATH");
    std::string dirs = path && *path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= dirs.size()) {
        std::size_t colon = dirs.find(':', start);
        if (colon == std::string::npos) colon = dirs.size();
        std::string dir = dirs.substr(start, colon - start);
        if (!dir.empty() && dir[0] == '/') {
            std::string candidate = dir + "/addr2line";
            if (::access(candidate.c_str(), X_OK) == 0) return candidate;
        }
        start = colon + 1;
    }
    return {};
}

}  // namespace

bool CrashReport::Install(const std::string& folder, const std::string& version, int logFd) {
    const std::string reportPath = folder + "/" + kNewReportName;
    if (reportPath.size() + 1 > kPathBytes) {
        Platform::Debug::LogError("Crash reports are off: the data folder's path is too long (" + folder +
                                  ")");
        return false;
    }
    Uninstall();
    (void)CopyInto(gState.newReportPath, sizeof gState.newReportPath, reportPath);
    if (!CopyInto(gState.version, sizeof gState.version, version)) {
        (void)CopyInto(gState.version, sizeof gState.version, version.substr(0, sizeof gState.version - 1));
    }
    if (!CopyInto(gState.addr2line, sizeof gState.addr2line, FindAddr2line())) gState.addr2line[0] = '\0';
    gState.logFd = logFd >= 0 ? ::fcntl(logFd, F_DUPFD_CLOEXEC, 3) : -1;
    gState.handling = false;
    gState.nextLine = 0;

    // The first backtrace loads the unwinder (a dlopen, which is not signal-safe): do it now.
    void* warm[4];
    (void)::backtrace(warm, 4);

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
        action.sa_flags = SA_SIGINFO | SA_ONSTACK;
        sigemptyset(&action.sa_mask);
        ::sigaction(kSignals[i], &action, &gState.previous[i]);
    }
    gState.installed = true;
    return true;
}

void CrashReport::Uninstall() {
    if (!gState.installed) return;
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
    const std::string pending = folder + "/" + kNewReportName;
    if (!Platform::File::Exists(pending)) return {};
    std::string report = folder + "/" + kReportName;
    if (Platform::FileStatus moved = Platform::File::Rename(pending, report); !moved) {
        report = pending;  // it stays where it is; the warning still points at it
    }
    Platform::Debug::LogWarning("The last run crashed; its report is in " + report);
    return report;
}

}  // namespace Cinema
