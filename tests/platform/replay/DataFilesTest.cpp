// The data folder's files taken into a recording and put back for its playback (DataFiles.h, F1-F4).
#include "platform/replay/DataFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/files/TestDataDir.h"

using namespace Platform;
using TestSupport::TestDataDir;

namespace {

// Passed to capture and restore as the test for names that belong to the caller and are to be left
// alone.
bool IsLog(std::string_view name) {
    return name == "cinema.log";
}

std::vector<std::string> Names(const std::vector<DataFile>& files) {
    std::vector<std::string> names;
    for (const DataFile& f : files) names.push_back(f.name);
    return names;
}

TEST(DataFiles, TheFilesARunReadsAreTakenInNameOrderAndNothingElse) {
    TestDataDir dir;
    TestDataDir::Write(dir.File("prefs.db"), "db");
    TestDataDir::Write(dir.File("gamedata.json"), "{}");
    // The write-ahead log can hold committed data that is not in prefs.db yet, so it has to travel
    // with the database.
    TestDataDir::Write(dir.File("prefs.db-wal"), "wal");
    TestDataDir::Write(dir.File("prefs.db-shm"), "index");      // rebuilt by SQLite on open
    TestDataDir::Write(dir.File("gamedata.json.tmp"), "half");  // an unfinished atomic write
    TestDataDir::Write(dir.File("cinema.log"), "log");          // the caller's own
    std::filesystem::create_directories(dir.File("images"));
    TestDataDir::Write(dir.File("images/inside.png"), "png");
    // The link points at a file that is taken, yet must not appear as a second entry.
    std::filesystem::create_symlink(dir.File("gamedata.json"), dir.File("link.json"));

    std::vector<DataFile> files;
    std::string error;
    ASSERT_TRUE(CaptureDataFiles(dir.path(), IsLog, files, error)) << error;
    EXPECT_EQ(Names(files), (std::vector<std::string>{"gamedata.json", "prefs.db", "prefs.db-wal"}));
    EXPECT_EQ(files[2].bytes, "wal");

    // The last argument limits the total size in bytes. The three files hold 2 + 2 + 3 = 7 bytes,
    // so a limit of 4 fails although no single one exceeds it.
    EXPECT_FALSE(CaptureDataFiles(dir.path(), IsLog, files, error, 4));
    EXPECT_NE(error.find("could not read " + dir.File("")), std::string::npos) << error;
    // A missing folder is not an error: it succeeds with an empty list.
    EXPECT_TRUE(CaptureDataFiles(dir.File("not-there"), IsLog, files, error)) << error;
    EXPECT_TRUE(files.empty());
}

TEST(DataFiles, FilesGoBackOnlyIntoAFolderWithoutTheGamesFiles) {
    TestDataDir dir;
    // The explicit length of 3 keeps the zero byte; built from the bare literal, the string would
    // end after "a" and the binary round trip would go untested.
    const std::vector<DataFile> files = {{"gamedata.json", "{\"Version\":1}"},
                                         {"prefs.db", std::string("a\0b", 3)}};
    std::string error;
    // Neither folder level exists yet, so restoring has to create both.
    const std::string fresh = dir.File("new/deeper");
    ASSERT_TRUE(RestoreDataFiles(fresh, files, IsLog, error)) << error;
    EXPECT_EQ(TestDataDir::Read(fresh + "/prefs.db"), std::string("a\0b", 3));

    // A folder holding nothing but names that IsLog accepts counts as empty.
    const std::string logged = dir.File("logged");
    std::filesystem::create_directories(logged);
    TestDataDir::Write(logged + "/cinema.log", "a log only");
    EXPECT_TRUE(RestoreDataFiles(logged, files, IsLog, error)) << error;

    // A folder with a save in it keeps its save.
    EXPECT_FALSE(RestoreDataFiles(fresh, {{"gamedata.json", "other"}}, IsLog, error));
    EXPECT_EQ(error, fresh +
                         " holds the game's files already (gamedata.json): play a recording back into an "
                         "empty or new folder");
    EXPECT_EQ(TestDataDir::Read(fresh + "/gamedata.json"), "{\"Version\":1}");

    // From inside "evil" this name would land next to it, in the test folder. Names are checked
    // before anything is created, so neither the file nor the target folder may exist afterwards.
    EXPECT_FALSE(RestoreDataFiles(dir.File("evil"), {{"../escaped", "x"}}, IsLog, error));
    EXPECT_EQ(error, "a data file has a name that is not a plain file name");
    EXPECT_FALSE(std::filesystem::exists(dir.File("escaped")));
    EXPECT_FALSE(std::filesystem::exists(dir.File("evil")));
}

}  // namespace
