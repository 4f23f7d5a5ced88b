#pragma once
// PlayerPrefs: the key-value preference store. Each key holds one value, a 32-bit integer or a string,
// with its type; keys are exact, case-sensitive strings (spaces count).
//
// Contract: every Set / Delete is its own committed SQLite transaction before the call returns, so a
// value survives the process being killed right after. The store is the file "prefs.db" in
// Application::persistentDataPath(), in WAL journal mode with synchronous=NORMAL (a commit can be lost
// to a power cut, never to a crash of the process, and the file is never left corrupt). It is opened on
// first use. Keys and values reach SQLite only as bound parameters.
//
// Failures never stop the game. A database that cannot be read (not a database, corrupt, of another
// shape) is renamed to "prefs.db.damaged" (or "-2", "-3", ... if taken; its WAL beside it as
// "<name>-wal"; the five newest such copies are kept), an error is logged and a new empty store is used. When
// no file store can be used at all (the folder is not writable, the file is locked by another process) an
// error is logged and the values live in memory for this run only. Main thread only.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class PlayerPrefs {
  public:
    static constexpr const char* kFileName = "prefs.db";

    // The integer under `key`; `defaultValue` when the key is absent or holds a string.
    [[nodiscard]] static int GetInt(std::string_view key, int defaultValue = 0);
    // Stores an integer under `key`, replacing any value (of either type) held there.
    static void SetInt(std::string_view key, int value);
    // The string under `key`; `defaultValue` when the key is absent or holds an integer.
    [[nodiscard]] static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetString(std::string_view key, std::string_view value);
    [[nodiscard]] static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Set / Delete / DeleteAll calls made in this process so far, in every store it opened (also the ones
    // a failed write could not store): a watcher that sees the same number as last time knows that
    // nothing can have changed since, without reading the store.
    [[nodiscard]] static std::uint64_t writeCount();

    // One key and its value, as stored.
    struct Entry {
        std::string key;
        bool isString = false;
        int intValue = 0;         // when !isString
        std::string stringValue;  // when isString
        bool operator==(const Entry&) const = default;
    };
    // Every key with its value, in key order (bytewise), read in one pass over the store.
    [[nodiscard]] static std::vector<Entry> Entries();

    // Closes the store; the next call opens it again from the current persistent-data directory
    // (tests, and a change of --data-dir).
    static void Close();
    // Closes the store and opens it again at once.
    static void Reopen();
    // Where the store lives now: the database file, or ":memory:" when only memory could be used.
    [[nodiscard]] static std::string location();
};

}  // namespace Platform
