/*
 * Exercises the key-value preference store through its static calls and checks what reaches the
 * database file. Each test has a temporary directory, and most write some values, force a close or
 * reopen, then read back, so an answer has to come from storage. The later tests put obstacles in
 * the way: a damaged file, a folder that cannot exist, a changed data directory and a lock held by
 * another process. They look at the values, at the reported location and at the log, because a
 * fallback to memory otherwise looks like a working store.
 */
#include "platform/prefs/PlayerPrefs.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/files/TestDataDir.h"

using Platform::LogCapture;
using Platform::LogLevel;
using Platform::PlayerPrefs;
using TestSupport::TestDataDir;

// The store is reached through static calls, so a test holds no store object; the directory member
// gives it a place of its own, and dbPath() names the file expected there.
class Prefs : public ::testing::Test {
  protected:
    TestDataDir dir;
    std::string dbPath() const { return dir.File("prefs.db"); }
};

TEST_F(Prefs, ValuesKeepTheirTypeAndSurviveReopening) {
    PlayerPrefs::SetInt("Coins", 250);
    PlayerPrefs::SetString("Name Of Cinema", "Odeon");
    PlayerPrefs::SetString("Empty", "");
    // The explicit length keeps the zero byte and the b after it; built from the bare literal, the
    // string would end at "a".
    PlayerPrefs::SetString("Bytes", std::string("a\0b", 3));
    // This key must be handled as data. If it were pasted into a statement, the quote would end
    // the literal and the table could be lost along with the values read below.
    const std::string hostile = "x'); DROP TABLE prefs; --";
    PlayerPrefs::SetInt(hostile, 7);
    PlayerPrefs::Reopen();

    EXPECT_EQ(PlayerPrefs::location(), dbPath());
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 250);
    EXPECT_EQ(PlayerPrefs::GetString("Name Of Cinema", "Cinema"), "Odeon");
    // The default differs from the stored value, which tells a stored empty string from a missing
    // key.
    EXPECT_EQ(PlayerPrefs::GetString("Empty", "default"), "");
    EXPECT_EQ(PlayerPrefs::GetString("Bytes"), std::string("a\0b", 3));
    EXPECT_EQ(PlayerPrefs::GetInt(hostile), 7);
    // One typed value per key: a read of the other type answers its default.
    EXPECT_EQ(PlayerPrefs::GetInt("Name Of Cinema", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("Coins", "none"), "none");
    // A write of the other type replaces the value.
    PlayerPrefs::SetString("Coins", "lots");
    EXPECT_EQ(PlayerPrefs::GetInt("Coins", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("Coins"), "lots");
    // Keys are exact: case and a trailing blank make other keys.
    PlayerPrefs::SetInt("Quality ", 3);
    EXPECT_FALSE(PlayerPrefs::HasKey("Quality"));
    EXPECT_FALSE(PlayerPrefs::HasKey("quality "));
    EXPECT_EQ(PlayerPrefs::GetInt("Quality", 1), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("Quality ", 1), 3);
}

TEST_F(Prefs, DeleteRemovesKeysForGood) {
    PlayerPrefs::SetInt("A", 1);
    PlayerPrefs::SetString("B", "b");
    PlayerPrefs::SetInt("C", 3);
    EXPECT_TRUE(PlayerPrefs::HasKey("A"));
    PlayerPrefs::DeleteKey("A");
    // Deleting an unknown key is allowed and does nothing to the others.
    PlayerPrefs::DeleteKey("never there");
    // Reopening shows that the removal itself was stored and that A does not come back from the
    // file.
    PlayerPrefs::Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("A"));
    EXPECT_EQ(PlayerPrefs::GetInt("A", 9), 9);
    EXPECT_TRUE(PlayerPrefs::HasKey("B"));
    PlayerPrefs::DeleteAll();
    PlayerPrefs::Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("B"));
    EXPECT_FALSE(PlayerPrefs::HasKey("C"));
}

// A watcher's two queries: the write count moves with every write call (and only then), and the
// entries are every key with its typed value, in key order.
TEST_F(Prefs, WritesAreCountedAndEntriesListEveryKeyInOrder) {
    // The tests compare differences from this starting value, since the counter may have moved
    // before the test began.
    const std::uint64_t before = PlayerPrefs::writeCount();
    PlayerPrefs::SetInt("b", 2);
    PlayerPrefs::SetString("a", "text");
    PlayerPrefs::SetInt("c", 3);
    (void)PlayerPrefs::GetInt("b");
    (void)PlayerPrefs::HasKey("a");
    EXPECT_EQ(PlayerPrefs::writeCount() - before, 3u) << "reads count nothing";
    PlayerPrefs::DeleteKey("c");
    PlayerPrefs::DeleteKey("never there");
    // Three sets and two deletes make 5: the delete that found no key counts as well.
    EXPECT_EQ(PlayerPrefs::writeCount() - before, 5u);
    using E = PlayerPrefs::Entry;
    // The fields are key, whether the value is text, the number and the text; the one not in use
    // is 0 or empty. "b" was written first, yet "a" is listed first.
    EXPECT_EQ(PlayerPrefs::Entries(), (std::vector<E>{{"a", true, 0, "text"}, {"b", false, 2, ""}}));
    PlayerPrefs::DeleteAll();
    // Clearing the store counts as one write, however many entries it removes.
    EXPECT_EQ(PlayerPrefs::writeCount() - before, 6u);
    EXPECT_TRUE(PlayerPrefs::Entries().empty());
}

TEST_F(Prefs, EverySetIsCommittedToTheWriteAheadLogAtOnce) {
    PlayerPrefs::SetInt("Coins", 5);
    // While the store is open, committed pages sit in the WAL file beside the database.
    EXPECT_TRUE(std::filesystem::exists(dbPath() + "-wal"));
    // The store must still be open here, because SQLite normally folds the log into the database
    // and removes it when the last connection closes.
    EXPECT_GT(std::filesystem::file_size(dbPath() + "-wal"), 0u);
}

TEST_F(Prefs, DamagedDatabaseIsMovedAsideAndReplaced) {
    // A real store with enough keys to span several pages, then cut in the middle.
    for (int i = 0; i < 400; ++i) PlayerPrefs::SetString("key" + std::to_string(i), std::string(100, 'v'));
    // Closing brings the logged pages into the main file, so the bytes read next are the whole
    // store.
    PlayerPrefs::Close();
    std::string whole = TestDataDir::Read(dbPath());
    // With more than 16384 bytes, the half kept by the truncated case is at least 8192 bytes: its
    // beginning still looks like a real database and only the later pages are gone.
    ASSERT_GT(whole.size(), 16384u);

    std::string randomBytes(8192, '\0');
    // The bytes come from a formula so that every run sees the same ones: byte 1 is 2654435761 >>
    // 13 = 324027, cut to its low eight bits, 187.
    for (std::size_t i = 0; i < randomBytes.size(); ++i)
        randomBytes[i] = static_cast<char>((i * 2654435761u) >> 13);
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"truncated", whole.substr(0, whole.size() / 2)},
        {"random bytes", randomBytes},
        {"text", "Coins=250\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the file moved aside by the previous case, so that the comparison below can only
        // succeed with this case's bytes. In the first round there is nothing to remove, which is
        // no error.
        std::filesystem::remove(dbPath() + ".damaged");
        // The store is closed whenever this line runs, by the call before the loop or the one at
        // its end, so no open connection sees its file change.
        TestDataDir::Write(dbPath(), c.bytes);
        LogCapture log;
        PlayerPrefs::Reopen();

        auto errors = log.Messages(LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        // Only the text around the parentheses is compared; the reason inside depends on the kind
        // of damage.
        const std::string head = "The preference store " + dbPath() + " could not be read (";
        const std::string tail = "); it was moved to " + dbPath() + ".damaged and a new store was started.";
        EXPECT_TRUE(errors[0].starts_with(head)) << errors[0];
        EXPECT_TRUE(errors[0].ends_with(tail)) << errors[0];
        EXPECT_EQ(TestDataDir::Read(dbPath() + ".damaged"), c.bytes);
        EXPECT_EQ(PlayerPrefs::location(), dbPath());
        // The new store starts empty, even in the truncated case, where some keys might still have
        // been readable.
        EXPECT_FALSE(PlayerPrefs::HasKey("key1"));
        PlayerPrefs::SetInt("Coins", 12);
        // The value must survive another opening, which a store kept in memory would not manage.
        PlayerPrefs::Reopen();
        EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 12);
        PlayerPrefs::Close();
    }
}

TEST_F(Prefs, UnreachableFolderFallsBackToMemoryForTheRun) {
    // The data directory is a plain file, so no database can be made inside it.
    const std::string blocked = dir.File("blocked");
    TestDataDir::Write(blocked, "not a folder");
    Platform::Application::SetPersistentDataPath(blocked);
    // Capturing may start after the path has changed, because the message is logged when the store
    // is next used.
    LogCapture log;
    PlayerPrefs::SetInt("Coins", 40);
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 40);
    EXPECT_EQ(PlayerPrefs::location(), ":memory:");
    EXPECT_EQ(TestDataDir::Read(blocked), "not a folder");
    EXPECT_TRUE(log.Contains("The preference store " + blocked +
                             "/prefs.db could not be used (unable to open "
                             "database file); preferences are kept in memory for this run only."))
        << ::testing::PrintToString(log.Messages());
}

TEST_F(Prefs, FollowsTheDataDirectoryWhenItChanges) {
    TestDataDir other;
    Platform::Application::SetPersistentDataPath(dir.path());
    PlayerPrefs::SetInt("Coins", 10);
    // The store is open in `dir`; nothing closes it before the directory changes.
    Platform::Application::SetPersistentDataPath(other.path());
    // This write has to notice the new directory by itself and leave the store in the first one at
    // 10.
    PlayerPrefs::SetInt("Coins", 20);
    EXPECT_EQ(PlayerPrefs::location(), other.File("prefs.db"));
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 20);

    Platform::Application::SetPersistentDataPath(dir.path());
    // Reading 10 shows both that the first write was kept and that the 20 went only to the other
    // directory.
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 10);
    EXPECT_EQ(PlayerPrefs::location(), dbPath());
}

TEST_F(Prefs, AnyBytesMakeAKeyOrAValue) {
    // "a\0b" and "a" would become one key if keys were cut at a zero byte, as would the lone zero
    // byte and the empty key.
    const std::string keys[] = {
        std::string("a\0b", 3),
        "a",
        std::string(1, '\0'),
        "\xff\xfe not UTF-8",
        "Café ☕ 映画館",
        std::string(100000, 'k'),
        " ",
        "",
    };
    // Each value contains its key and index, such as "a=1", so two keys falling together would
    // show as a wrong value.
    for (std::size_t i = 0; i < std::size(keys); ++i)
        PlayerPrefs::SetString(keys[i], keys[i] + "=" + std::to_string(i));
    // 5 << 20 is 5,242,880 bytes, so a large value is covered as well as a long key.
    PlayerPrefs::SetString("Long", std::string(5 << 20, 'v'));
    PlayerPrefs::Reopen();
    for (std::size_t i = 0; i < std::size(keys); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(PlayerPrefs::GetString(keys[i]), keys[i] + "=" + std::to_string(i));
    }
    EXPECT_EQ(PlayerPrefs::GetString("Long"), std::string(5 << 20, 'v'));
}

TEST_F(Prefs, AStoreLockedByAnotherProcessIsLeftAloneAndUsedAgainOnceFree) {
    PlayerPrefs::SetInt("Coins", 75);
    // The store is closed before the fork so that the child inherits no open database and this
    // process holds no lock that would refuse the child's.
    PlayerPrefs::Close();
    // Another process holds a write lock over the whole database file, as a second copy of the game
    // holding it exclusively would.
    int ready[2], release[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(release), 0);
    // A second process is needed because fcntl locks belong to a process and never conflict within
    // one.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        int fd = ::open(dbPath().c_str(), O_RDWR);
        // Zeroed start and length, with SEEK_SET, cover the file from its first byte to its end,
        // however far it grows.
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        // F_SETLK fails at once instead of waiting. The child leaves through _exit so that it runs
        // none of the parent's test cleanup, such as destructors.
        if (fd < 0 || fcntl(fd, F_SETLK, &lock) != 0) _exit(3);
        char byte = 1;
        if (write(ready[1], &byte, 1) != 1) _exit(4);
        (void)read(release[0], &byte, 1);
        _exit(0);
    }
    char byte = 0;
    // Waits for the child's byte, which is sent only once the lock is held; without it the parent
    // could open the store first.
    ASSERT_EQ(read(ready[0], &byte, 1), 1) << "the locking process failed";

    LogCapture log;
    PlayerPrefs::SetInt("Coins", 80);
    EXPECT_EQ(PlayerPrefs::location(), ":memory:");
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 80);
    EXPECT_EQ(log.Messages(LogLevel::Error).size(), 1u) << ::testing::PrintToString(log.Messages());
    // A locked file is not a damaged one, so it must stay where it is.
    EXPECT_FALSE(std::filesystem::exists(dbPath() + ".damaged"));

    ASSERT_EQ(write(release[1], &byte, 1), 1);
    int status = 0;
    // The lock goes when the child exits, so the reopening below has to wait for that.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    PlayerPrefs::Reopen();
    EXPECT_EQ(PlayerPrefs::location(), dbPath());
    // The file still has 75: the 80 lived only in memory and is not carried over.
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 75);
}
