#include "LogFile.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/files/TestDataDir.h"

using Cinema::LogFile;
using Platform::Debug;
using TestSupport::TestDataDir;

namespace {

std::vector<std::string> Lines(const std::string& path) {
    std::istringstream in(TestDataDir::Read(path));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class AppLogFile : public ::testing::Test {
  protected:
    TestDataDir dir;
    LogFile log;
    std::string File() const { return dir.File(LogFile::kFileName); }
};

// L1, L2, L3, L4: the previous run is kept, the header is on top even for lines logged before the
// renderer was known, and the lines are the console's (none below the minimum level).
TEST_F(AppLogFile, KeepsThePreviousRunAndPutsTheHeaderOnTop) {
    TestDataDir::Write(File(), "the run before\n");
    ASSERT_TRUE(log.Open(dir.path(), "9.9.9+test"));
    Debug::Log("building the first scene");
    Debug::LogDebug("not at this level");
    log.SetRenderer("Mesa / llvmpipe (LLVM 15.0.6, 256 bits) / 4.5 (Core Profile) Mesa 22.3.6");
    Debug::LogWarning("a warning after the window opened");
    log.SetRenderer("a second renderer is ignored");
    log.Close();

    const std::vector<std::string> lines = Lines(File());
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "Cinema 9.9.9+test");
    EXPECT_TRUE(std::regex_match(lines[1], std::regex(R"(Date: \d{4}-\d\d-\d\d \d\d:\d\d:\d\d [+-]\d{4})")))
        << lines[1];
    EXPECT_EQ(lines[2],
              "GL renderer: Mesa / llvmpipe (LLVM 15.0.6, 256 bits) / 4.5 (Core Profile) Mesa 22.3.6");
    EXPECT_EQ(lines[3], "[info] building the first scene");
    EXPECT_EQ(lines[4], "[warning] a warning after the window opened");
    EXPECT_EQ(TestDataDir::Read(dir.File(LogFile::kPreviousName)), "the run before\n");

    // The next run pushes this one into the previous file.
    ASSERT_TRUE(log.Open(dir.path(), "9.9.9+test"));
    log.Close();
    EXPECT_EQ(Lines(dir.File(LogFile::kPreviousName)).size(), 5u);
}

// L3: a line is in the file as soon as it is logged, so a crash or a kill right after loses nothing.
TEST_F(AppLogFile, EachLineIsInTheFileAtOnce) {
    ASSERT_TRUE(log.Open(dir.path(), "9.9.9+test"));
    log.SetRenderer("");
    Debug::LogError("written before anything is closed");
    const std::vector<std::string> lines = Lines(File());
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[2], "GL renderer: none (headless run)");
    EXPECT_EQ(lines[3], "[error] written before anything is closed");
}

// L4: held lines are not held for ever: at the cap they go out, and Close writes the rest.
TEST_F(AppLogFile, HeldLinesGoOutAtTheCapOrAtClose) {
    ASSERT_TRUE(log.Open(dir.path(), "9.9.9+test"));
    for (std::size_t i = 0; i < LogFile::kMaxHeldLines; ++i) Debug::Log("line " + std::to_string(i));
    EXPECT_EQ(Lines(File()).size(), 2 + LogFile::kMaxHeldLines);
    log.SetRenderer("late");
    EXPECT_EQ(Lines(File()).back(), "GL renderer: late");
    log.Close();

    ASSERT_TRUE(log.Open(dir.path(), "9.9.9+test"));
    Debug::Log("a run that ends before its window opens");
    log.Close();
    Debug::Log("after the close");
    const std::vector<std::string> lines = Lines(File());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2], "[info] a run that ends before its window opens");
}

// L5: no folder, no log file; one error, and logging goes on.
TEST_F(AppLogFile, AFolderThatCannotHoldTheLogIsOneError) {
    Platform::LogCapture capture;
    EXPECT_FALSE(log.Open(dir.File("no-such-folder"), "9.9.9+test"));
    EXPECT_FALSE(log.isOpen());
    EXPECT_EQ(log.fd(), -1);
    Debug::Log("still logged to the console");
    EXPECT_EQ(capture.Messages(Platform::LogLevel::Error),
              std::vector<std::string>{"Could not open the log file " + dir.File("no-such-folder") +
                                       "/cinema.log: No such file or directory"});
}

}  // namespace
