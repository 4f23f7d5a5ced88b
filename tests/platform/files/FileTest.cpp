#include "platform/files/File.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "platform/files/TestDataDir.h"

using Platform::File;
using Platform::Path;
using TestSupport::TestDataDir;

class Files : public ::testing::Test {
  protected:
    TestDataDir dir;
};

TEST_F(Files, WriteReplacesTheWholeFileAndLeavesNoTemporary) {
    const std::string path = dir.File("data.bin");
    std::string big(200000, 'x');
    big[1234] = '\0';  // bytes, not text
    ASSERT_TRUE(File::WriteAllBytes(path, big).ok);
    ASSERT_TRUE(File::WriteAllBytes(path, "short").ok);

    auto read = File::ReadAllBytes(path);
    ASSERT_TRUE(read.status.ok) << read.status.error;
    EXPECT_EQ(read.bytes, "short");
    ASSERT_TRUE(File::WriteAllBytes(path, big).ok);
    EXPECT_EQ(File::ReadAllBytes(path).bytes, big);
    EXPECT_FALSE(File::Exists(path + ".tmp"));
}

TEST_F(Files, ReadsThatCannotSucceedSayWhy) {
    TestDataDir::Write(dir.File("ten"), "0123456789");
    std::filesystem::create_directory(dir.File("folder"));
    // A named pipe with no writer: opening it for reading would wait for one for ever.
    ASSERT_EQ(mkfifo(dir.File("pipe").c_str(), 0644), 0);
    struct Case {
        std::string name;
        std::size_t limit;
        std::string error;
    };
    const Case cases[] = {
        {"missing", File::kDefaultReadLimit, "No such file or directory"},
        {"folder", File::kDefaultReadLimit, "not a regular file"},
        {"pipe", File::kDefaultReadLimit, "not a regular file"},
        {"ten", 9, "the file is larger than 9 bytes"},
    };
    for (const Case& c : cases) {
        auto r = File::ReadAllBytes(dir.File(c.name), c.limit);
        EXPECT_FALSE(r.status.ok) << c.name;
        EXPECT_EQ(r.status.error, c.error) << c.name;
        EXPECT_TRUE(r.bytes.empty()) << c.name;
    }
    EXPECT_EQ(File::ReadAllBytes(dir.File("ten"), 10).bytes, "0123456789");
}

TEST_F(Files, FailedWriteKeepsTheOldFile) {
    const std::string path = dir.File("keep.txt");
    ASSERT_TRUE(File::WriteAllBytes(path, "old").ok);
    // A folder where the temporary file must go makes the write fail before anything is replaced.
    std::filesystem::create_directory(path + ".tmp");
    auto s = File::WriteAllBytes(path, "new");
    EXPECT_FALSE(s.ok);
    EXPECT_EQ(s.error, "Is a directory");
    EXPECT_EQ(TestDataDir::Read(path), "old");

    auto missing = File::WriteAllBytes(dir.File("no/such/folder.txt"), "x");
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.error, "No such file or directory");
}

TEST_F(Files, MoveAsideNeverOverwritesAnEarlierCopy) {
    const std::string path = dir.File("gamedata.json");
    std::string first, second;
    TestDataDir::Write(path, "first");
    ASSERT_TRUE(File::MoveAside(path, "damaged", first).ok);
    TestDataDir::Write(path, "second");
    ASSERT_TRUE(File::MoveAside(path, "damaged", second).ok);

    EXPECT_EQ(first, path + ".damaged");
    EXPECT_EQ(second, path + ".damaged-2");
    EXPECT_EQ(TestDataDir::Read(first), "first");
    EXPECT_EQ(TestDataDir::Read(second), "second");
    EXPECT_FALSE(File::Exists(path));
    // A companion name that is taken also rules the base name out.
    TestDataDir::Write(path + ".damaged-3-wal", "");
    EXPECT_EQ(File::FreeSiblingName(path, "damaged", "-wal"), path + ".damaged-4");

    std::string none;
    EXPECT_FALSE(File::MoveAside(path, "damaged", none).ok);
    EXPECT_TRUE(none.empty());
}

// Copies put aside again and again: the newest has the highest number, and only the newest five stay,
// each with its companions.
TEST_F(Files, MoveAsideKeepsTheFiveNewestCopies) {
    const std::string path = dir.File("prefs.db");
    for (int i = 1; i <= 7; ++i) {
        TestDataDir::Write(path, std::to_string(i));
        std::string movedTo;
        ASSERT_TRUE(File::MoveAside(path, "damaged", movedTo, 0).ok);
        TestDataDir::Write(movedTo + "-wal", "journal");
    }
    EXPECT_EQ(File::PruneAsideCopies(path, "damaged", File::kAsideCopiesKept, {"-wal"}), 2);
    EXPECT_FALSE(File::Exists(path + ".damaged"));
    EXPECT_FALSE(File::Exists(path + ".damaged-wal"));
    EXPECT_FALSE(File::Exists(path + ".damaged-2"));
    for (int n = 3; n <= 7; ++n) {
        EXPECT_EQ(TestDataDir::Read(path + ".damaged-" + std::to_string(n)), std::to_string(n));
        EXPECT_TRUE(File::Exists(path + ".damaged-" + std::to_string(n) + "-wal"));
    }
    // A freed low name is not taken again: the next copy is still the newest by number.
    EXPECT_EQ(File::FreeSiblingName(path, "damaged"), path + ".damaged-8");
    // Names that only look alike are no copies.
    TestDataDir::Write(path + ".damaged-x", "");
    TestDataDir::Write(path + ".damaged-01", "");
    EXPECT_EQ(File::PruneAsideCopies(path, "damaged", 1), 4);
    EXPECT_TRUE(File::Exists(path + ".damaged-x"));
    EXPECT_TRUE(File::Exists(path + ".damaged-01"));
    EXPECT_TRUE(File::Exists(path + ".damaged-7"));
}

TEST(FilesPath, CombineJoinsWithOneSeparator) {
    EXPECT_EQ(Path::Combine("/data", "gamedata.json"), "/data/gamedata.json");
    EXPECT_EQ(Path::Combine("/data/", "gamedata.json"), "/data/gamedata.json");
    EXPECT_EQ(Path::Combine("", "gamedata.json"), "gamedata.json");
}
