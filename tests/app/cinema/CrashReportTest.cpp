#include "CrashReport.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/files/File.h"
#include "platform/files/TestDataDir.h"

using Cinema::CrashReport;
using TestSupport::TestDataDir;

// Out of the anonymous namespace and never inlined, so that the report has them by these names.
[[gnu::noinline]] void CrashBySegfault() {
    // Not null, which the undefined-behaviour checker would stop first; volatile, so that the compiler
    // can neither see the address nor drop the store.
    volatile int* volatile nowhere = reinterpret_cast<volatile int*>(std::uintptr_t{16});
    *nowhere = 1;
}
[[gnu::noinline]] void CrashByAbort() {
    std::abort();
}

namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Release builds die of the signal itself; under AddressSanitizer its own handler (which the report
// hands over to) ends the process with an exit status instead.
bool DiedOfTheCrash(int status) {
    return WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) != 0);
}

struct CrashCase {
    void (*crash)();
    const char* function;
    const char* signalLine;  // the report's Signal line
    const char* consoleLine;
    bool innermost;  // the function is frame #0 (a fault), not a caller of the library's abort
};

// C1, C2, C4: a crash in a child process leaves a report naming the function, with the signal, the
// version and the last log lines, and says so on the console and in the log file.
TEST(AppCrashReportDeathTest, AForcedCrashWritesAReportThatNamesTheCrashingFunction) {
    const CrashCase cases[] = {
        {CrashBySegfault, "CrashBySegfault()",
         "Signal: SIGSEGV (segmentation fault), address not mapped, at address 0x10",
         "Fatal signal SIGSEGV \\(segmentation fault\\); the crash report is in ", true},
        {CrashByAbort, "CrashByAbort()", "Signal: SIGABRT (abort), sent by process ",
         "Fatal signal SIGABRT \\(abort\\); the crash report is in ", false},
    };
    for (const CrashCase& c : cases) {
        SCOPED_TRACE(c.function);
        TestDataDir dir;
        const std::string logPath = dir.File("cinema.log");
        EXPECT_EXIT(
            {
                const int logFd = ::open(logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
                if (!CrashReport::Install(dir.path(), "9.9.9+test", logFd)) std::_Exit(3);
                ::close(logFd);  // the report keeps its own copy
                Platform::Debug::Log("the last line before the crash");
                c.crash();
            },
            DiedOfTheCrash, c.consoleLine);

        const std::string report = TestDataDir::Read(dir.File(CrashReport::kNewReportName));
        const std::vector<std::string> lines = Lines(report);
        ASSERT_GE(lines.size(), 8u) << report;
        EXPECT_EQ(lines[0], "Cinema crash report");
        EXPECT_EQ(lines[1], "Version: 9.9.9+test");
        EXPECT_EQ(lines[2].rfind(c.signalLine, 0), 0u) << lines[2];
        EXPECT_EQ(lines[3].rfind("Time: ", 0), 0u);
        EXPECT_EQ(lines[3].substr(lines[3].size() - 4), " UTC");
        EXPECT_TRUE(std::regex_match(lines[4], std::regex("Process: [0-9]+"))) << lines[4];

        std::size_t backtrace = 0;
        while (backtrace < lines.size() && lines[backtrace] != "Backtrace (innermost first):") ++backtrace;
        ASSERT_LT(backtrace + 1, lines.size()) << report;
        // The frame that names the function: "  #<n> <function> [at <file>:<line>] [<module>+0x<offset>]".
        const std::string function = std::string(" ") + c.function + " ";
        std::size_t named = backtrace + 1;
        while (named < lines.size() && lines[named].rfind("  #", 0) == 0 &&
               lines[named].find(function) == std::string::npos) {
            ++named;
        }
        ASSERT_TRUE(named < lines.size() && lines[named].rfind("  #", 0) == 0) << "no frame names it:\n"
                                                                               << report;
        if (c.innermost) {
            EXPECT_EQ(named, backtrace + 1) << report;
        }
        const std::size_t logLines = report.find("\nLast log lines:\n");
        ASSERT_NE(logLines, std::string::npos) << report;
        EXPECT_NE(report.find("[info] the last line before the crash\n", logLines), std::string::npos)
            << report;

        const std::string log = TestDataDir::Read(logPath);
        EXPECT_EQ(log.rfind("[error] Fatal signal ", 0), 0u) << log;
        EXPECT_NE(log.find("; the crash report is in " + dir.File(CrashReport::kNewReportName) + "\n"),
                  std::string::npos)
            << log;
    }
}

// C6: the report of the last run is moved to its lasting name and announced once.
TEST(AppCrashReport, TheNextStartAnnouncesTheReportOnce) {
    TestDataDir dir;
    TestDataDir::Write(dir.File(CrashReport::kReportName), "an older crash");
    TestDataDir::Write(dir.File(CrashReport::kNewReportName), "the last crash");
    Platform::LogCapture capture;
    EXPECT_EQ(CrashReport::TakePendingReport(dir.path()), dir.File(CrashReport::kReportName));
    EXPECT_EQ(CrashReport::TakePendingReport(dir.path()), "");
    EXPECT_EQ(capture.Messages(), std::vector<std::string>{"The last run crashed; its report is in " +
                                                           dir.File(CrashReport::kReportName)});
    EXPECT_EQ(TestDataDir::Read(dir.File(CrashReport::kReportName)), "the last crash");
    EXPECT_FALSE(Platform::File::Exists(dir.File(CrashReport::kNewReportName)));
}

TEST(AppCrashReport, InstallAndUninstallPutTheHandlersBack) {
    TestDataDir dir;
    struct sigaction before = {};
    ::sigaction(SIGSEGV, nullptr, &before);
    ASSERT_TRUE(CrashReport::Install(dir.path(), "9.9.9+test"));
    EXPECT_TRUE(CrashReport::installed());
    struct sigaction during = {};
    ::sigaction(SIGSEGV, nullptr, &during);
    EXPECT_NE(during.sa_sigaction, before.sa_sigaction);
    CrashReport::Uninstall();
    struct sigaction after = {};
    ::sigaction(SIGSEGV, nullptr, &after);
    EXPECT_EQ(after.sa_sigaction, before.sa_sigaction);
    EXPECT_FALSE(CrashReport::installed());

    Platform::LogCapture capture;
    const std::string tooLong(4100, 'a');
    EXPECT_FALSE(CrashReport::Install(tooLong, "9.9.9+test"));
    EXPECT_FALSE(CrashReport::installed());
    EXPECT_EQ(capture.Messages(Platform::LogLevel::Error),
              std::vector<std::string>{"Crash reports are off: the data folder's path is too long (" +
                                       tooLong + ")"});
}

}  // namespace
