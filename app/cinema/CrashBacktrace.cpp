// The crashing thread's frames for the crash report. Sections: state; modules; naming frames with
// addr2line; frames; preparing.
//
// Everything but Prepare runs inside the signal handler: no allocation, no stdio, no locks; only the
// calls listed in CrashReport.h (C2) on buffers made beforehand.
#include "CrashBacktrace.h"

#include <execinfo.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <ucontext.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "CrashReport.h"

namespace Cinema::CrashBacktrace {

namespace {

// ---- state ----

constexpr std::size_t kPathBytes = 4096;
constexpr std::size_t kMapsBytes = 512 * 1024;  // /proc/self/maps of a process with GL drivers: ~100 KiB
constexpr int kMaxMappings = 8192;
constexpr std::size_t kNamesBytes = 256 * 1024;  // addr2line's answers for every frame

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

char gAddr2line[kPathBytes];  // empty: not found
char gMaps[kMapsBytes];
Mapping gMappings[kMaxMappings];
int gMappingCount = 0;
char gNames[kNamesBytes];
std::size_t gNamesUsed = 0;
Frame gFrames[CrashReport::kMaxFrames];
int gFrameCount = 0;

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
        constexpr unsigned char kElfMagic[4] = {0x7f, 'E', 'L', 'F'};
        constexpr int kElfTypeExecutable = 2;  // ET_EXEC: linked at fixed addresses
        if (read && std::memcmp(header, kElfMagic, sizeof kElfMagic) == 0 &&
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
    argv[a++] = gAddr2line;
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
        ::execve(gAddr2line, argv, envp);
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
    if (gAddr2line[0] == '\0') return;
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

// ---- frames ----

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

void WriteFrames(SignalSafeOut& out) {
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

void Prepare() {
    const std::string found = FindAddr2line();
    if (found.size() + 1 <= sizeof gAddr2line) {
        std::memcpy(gAddr2line, found.c_str(), found.size() + 1);
    } else {
        gAddr2line[0] = '\0';
    }
    // The first backtrace loads the unwinder (a dlopen, which is not signal-safe): do it now.
    void* warm[4];
    (void)::backtrace(warm, 4);
}

bool CanName() {
    return gAddr2line[0] != '\0';
}

void Write(SignalSafeOut& out, void* context) {
    CollectFrames(context);
    FindModules();
    NameFrames();
    WriteFrames(out);
    if (!CanName()) out.Text("  (addr2line was not found, so the frames are not named: install binutils)\n");
}

}  // namespace Cinema::CrashBacktrace
