// Sections: the store (open, recovery, statements), the public calls.
#include "platform/prefs/PlayerPrefs.h"

#include <sqlite3.h>

#include <memory>

#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/files/File.h"

namespace Platform {

namespace {

// Value types as stored in the `type` column.
constexpr int kTypeInt = 1;
constexpr int kTypeString = 2;

// Binds text by its 64-bit length (keys and values may hold any bytes, and a length past INT_MAX must
// not turn negative, which would make SQLite read up to a terminator the view does not have); an empty
// view binds "", never NULL. Text longer than SQLite's limit fails the step, which logs the error.
void BindText(sqlite3_stmt* s, int index, std::string_view text) {
    sqlite3_bind_text64(s, index, text.empty() ? "" : text.data(), static_cast<sqlite3_uint64>(text.size()),
                        SQLITE_STATIC, SQLITE_UTF8);
}

struct Statement {
    sqlite3_stmt* stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }
};

// ---- the store ----

class Store {
  public:
    ~Store() { Close(); }

    // Opens the database at `path`, moving a damaged one aside; falls back to memory. Never fails.
    void Open(const std::string& path) {
        Close();
        std::string why;
        OpenResult r = TryOpen(path, why);
        if (r == OpenResult::Ok) {
            _location = path;
            return;
        }
        Close();
        if (r == OpenResult::Damaged && File::Exists(path)) {
            std::string aside = File::FreeSiblingName(path, "damaged", "-wal");
            FileStatus moved = File::Rename(path, aside);
            if (moved) {
                // The journal belongs to the damaged database: keep them together, under SQLite's naming.
                for (const char* suffix : {"-wal", "-shm"}) {
                    std::string companion = path + suffix;
                    if (File::Exists(companion)) (void)File::Rename(companion, aside + suffix);
                }
                File::PruneAsideCopies(path, "damaged", File::kAsideCopiesKept, {"-wal", "-shm"});
                Debug::LogError("The preference store " + path + " could not be read (" + why +
                                "); it was moved to " + aside + " and a new store was started.");
                std::string again;
                if (TryOpen(path, again) == OpenResult::Ok) {
                    _location = path;
                    return;
                }
                Close();
                why = again;
            } else {
                why += "; it could not be moved aside: " + moved.error;
            }
        }
        Debug::LogError("The preference store " + path + " could not be used (" + why +
                        "); preferences are kept in memory for this run only.");
        std::string memWhy;
        if (TryOpen(":memory:", memWhy) != OpenResult::Ok) {
            Close();
            Debug::LogError("The in-memory preference store could not be started (" + memWhy +
                            "); preferences read as their defaults.");
        }
        _location = ":memory:";
    }

    void Close() {
        _get = {};
        _set = {};
        _has = {};
        _delete = {};
        _deleteAll = {};
        _all = {};
        if (_db) sqlite3_close_v2(_db);
        _db = nullptr;
        _location.clear();
    }

    [[nodiscard]] bool isOpen() const { return _db != nullptr; }
    [[nodiscard]] const std::string& location() const { return _location; }

    // Reads the value under key: its type (0 when absent) and the statement positioned on the row.
    template <class Fn>
    void Read(std::string_view key, Fn&& onRow) {
        if (!_db) return;
        sqlite3_stmt* s = _get->stmt;
        BindText(s, 1, key);
        int rc = sqlite3_step(s);
        if (rc == SQLITE_ROW) {
            onRow(sqlite3_column_int(s, 0), s);
        } else if (rc != SQLITE_DONE) {
            Debug::LogError("The preference store could not read '" + std::string(key) +
                            "': " + sqlite3_errmsg(_db));
        }
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
    }

    [[nodiscard]] bool Has(std::string_view key) {
        if (!_db) return false;
        sqlite3_stmt* s = _has->stmt;
        BindText(s, 1, key);
        int rc = sqlite3_step(s);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            Debug::LogError("The preference store could not read '" + std::string(key) +
                            "': " + sqlite3_errmsg(_db));
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
        return rc == SQLITE_ROW;
    }

    // Every row in key order.
    [[nodiscard]] std::vector<PlayerPrefs::Entry> All() {
        std::vector<PlayerPrefs::Entry> out;
        if (!_db) return out;
        sqlite3_stmt* s = _all->stmt;
        int rc = SQLITE_ROW;
        while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
            PlayerPrefs::Entry& e = out.emplace_back();
            const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
            e.key.assign(key ? key : "", static_cast<std::size_t>(sqlite3_column_bytes(s, 0)));
            e.isString = sqlite3_column_int(s, 1) == kTypeString;
            if (e.isString) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 2));
                e.stringValue.assign(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(s, 2)));
            } else {
                e.intValue = sqlite3_column_int(s, 2);
            }
        }
        if (rc != SQLITE_DONE)
            Debug::LogError(std::string("The preference store could not list its keys: ") +
                            sqlite3_errmsg(_db));
        sqlite3_reset(s);
        return out;
    }

    void WriteInt(std::string_view key, int value) {
        if (!_db) return;
        sqlite3_stmt* s = _set->stmt;
        BindText(s, 1, key);
        sqlite3_bind_int(s, 2, kTypeInt);
        sqlite3_bind_int(s, 3, value);
        Finish(s, "write", key);
    }

    void WriteString(std::string_view key, std::string_view value) {
        if (!_db) return;
        sqlite3_stmt* s = _set->stmt;
        BindText(s, 1, key);
        sqlite3_bind_int(s, 2, kTypeString);
        BindText(s, 3, value);
        Finish(s, "write", key);
    }

    void Delete(std::string_view key) {
        if (!_db) return;
        sqlite3_stmt* s = _delete->stmt;
        BindText(s, 1, key);
        Finish(s, "delete", key);
    }

    void DeleteAll() {
        if (!_db) return;
        Finish(_deleteAll->stmt, "delete", "every key");
    }

  private:
    enum class OpenResult { Ok, Damaged, Unavailable };

    // Damaged: the file is there but is not a readable preference store. Unavailable: it could not be
    // reached at all (permissions, locks, I/O), so it must be left alone.
    static OpenResult Classify(int rc) {
        switch (rc & 0xff) {
            case SQLITE_NOTADB:
            case SQLITE_CORRUPT:
            case SQLITE_FORMAT:
            case SQLITE_ERROR:  // a table of another shape
            case SQLITE_MISMATCH:
            case SQLITE_SCHEMA:
                return OpenResult::Damaged;
            default:
                return OpenResult::Unavailable;
        }
    }

    OpenResult TryOpen(const std::string& path, std::string& why) {
        int rc = sqlite3_open_v2(path.c_str(), &_db,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
        if (rc != SQLITE_OK) {
            why = _db ? sqlite3_errmsg(_db) : sqlite3_errstr(rc);
            return Classify(rc);
        }
        sqlite3_extended_result_codes(_db, 1);
        // A second process holding the file briefly does not fail the open at once.
        sqlite3_busy_timeout(_db, 2000);
        // Checked before anything is written, so a store that is put aside keeps the bytes it had.
        if (OpenResult r = Check(why); r != OpenResult::Ok) return r;
        const char* setup =
            "PRAGMA journal_mode=WAL;"
            "PRAGMA synchronous=NORMAL;"
            "CREATE TABLE IF NOT EXISTS prefs ("
            "  key TEXT PRIMARY KEY NOT NULL,"
            "  type INTEGER NOT NULL,"
            "  value NOT NULL"
            ") WITHOUT ROWID;";
        char* err = nullptr;
        rc = sqlite3_exec(_db, setup, nullptr, nullptr, &err);
        if (rc != SQLITE_OK) {
            why = err ? err : sqlite3_errstr(rc);
            sqlite3_free(err);
            return Classify(rc);
        }
        if (!Prepare(_get, "SELECT type, value FROM prefs WHERE key = ?1", why) ||
            !Prepare(_set, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)", why) ||
            !Prepare(_has, "SELECT 1 FROM prefs WHERE key = ?1", why) ||
            !Prepare(_delete, "DELETE FROM prefs WHERE key = ?1", why) ||
            !Prepare(_deleteAll, "DELETE FROM prefs", why) ||
            !Prepare(_all, "SELECT key, type, value FROM prefs ORDER BY key", why)) {
            return OpenResult::Damaged;
        }
        return OpenResult::Ok;
    }

    // Reads every page once: a truncated or scribbled file shows here, not later in the middle of play.
    // The full check, not the quick one: only it finds keys out of order in the table, where lookups
    // would miss them (a write would then add a second row for a key, a read find the old one). The
    // store is small, so this costs little at the one open of a run.
    OpenResult Check(std::string& why) {
        Statement check;
        int rc = sqlite3_prepare_v2(_db, "PRAGMA integrity_check(1)", -1, &check.stmt, nullptr);
        if (rc != SQLITE_OK) {
            why = sqlite3_errmsg(_db);
            return Classify(rc);
        }
        rc = sqlite3_step(check.stmt);
        if (rc != SQLITE_ROW) {
            why = sqlite3_errmsg(_db);
            return Classify(rc);
        }
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check.stmt, 0));
        std::string result = text ? text : "";
        if (result != "ok") {
            why = "integrity check: " + result;
            return OpenResult::Damaged;
        }
        Statement kind;
        if (sqlite3_prepare_v2(_db, "SELECT type FROM sqlite_master WHERE name = 'prefs'", -1, &kind.stmt,
                               nullptr) != SQLITE_OK) {
            why = sqlite3_errmsg(_db);
            return OpenResult::Damaged;
        }
        if (sqlite3_step(kind.stmt) != SQLITE_ROW)
            return OpenResult::Ok;  // a new store: the table is made next
        const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(kind.stmt, 0));
        if (std::string_view(type ? type : "") != "table") {
            why = "prefs is a " + std::string(type ? type : "") + ", not a table";
            return OpenResult::Damaged;
        }
        return CheckShape(why);
    }

    // The table must be the one this store makes: a table of another shape would take writes and lose
    // them (an extra column or a constraint refuses them, a trigger drops them, a missing key makes
    // duplicates of which reads see the old one).
    OpenResult CheckShape(std::string& why) {
        std::string columns;
        bool keyIsTheKey = false;
        int keyColumns = 0;
        {
            Statement info;
            if (sqlite3_prepare_v2(_db, "PRAGMA table_info(prefs)", -1, &info.stmt, nullptr) != SQLITE_OK) {
                why = sqlite3_errmsg(_db);
                return OpenResult::Damaged;
            }
            while (sqlite3_step(info.stmt) == SQLITE_ROW) {
                const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(info.stmt, 1));
                const std::string column = name ? name : "";
                const int pk = sqlite3_column_int(info.stmt, 5);
                columns += (columns.empty() ? "" : ", ") + column;
                if (pk > 0) ++keyColumns;
                if (column == "key" && pk == 1) keyIsTheKey = true;
            }
        }
        if (columns != "key, type, value" || !keyIsTheKey || keyColumns != 1) {
            why = "the table prefs has another shape (columns " + columns + ")";
            return OpenResult::Damaged;
        }
        if (Count("SELECT count(*) FROM sqlite_master WHERE type = 'trigger' AND tbl_name = 'prefs'") > 0) {
            why = "the table prefs has triggers";
            return OpenResult::Damaged;
        }
        // A unique index other than the key's own would make a write replace other keys' rows.
        {
            Statement indexes;
            if (sqlite3_prepare_v2(_db, "PRAGMA index_list(prefs)", -1, &indexes.stmt, nullptr) !=
                SQLITE_OK) {
                why = sqlite3_errmsg(_db);
                return OpenResult::Damaged;
            }
            while (sqlite3_step(indexes.stmt) == SQLITE_ROW) {
                const auto* origin = reinterpret_cast<const char*>(sqlite3_column_text(indexes.stmt, 3));
                if (sqlite3_column_int(indexes.stmt, 2) != 0 &&
                    std::string_view(origin ? origin : "") != "pk") {
                    why = "the table prefs has unique indexes";
                    return OpenResult::Damaged;
                }
            }
        }
        // Anything else that takes writes and loses them (a check constraint) shows in a write that is
        // taken back at once. A write that cannot be made at all (a file SQLite may only read, as one
        // whose header asks for a newer writer; a lock held elsewhere) makes the file unusable for this
        // run: it is left alone and the values live in memory, rather than every write failing while
        // reads answer the old values.
        char* err = nullptr;
        const int rc = sqlite3_exec(_db,
                                    "SAVEPOINT probe;"
                                    "INSERT OR REPLACE INTO prefs (key, type, value) "
                                    "VALUES ('preference store probe', 2, 'probe');",
                                    nullptr, nullptr, &err);
        const std::string refused = err ? err : sqlite3_errstr(rc);
        sqlite3_free(err);
        const bool readsBack = rc == SQLITE_OK && Count(
                                                      "SELECT count(*) FROM prefs WHERE key = 'preference "
                                                      "store probe' AND type = 2 AND value = 'probe'") == 1;
        sqlite3_exec(_db, "ROLLBACK TO probe; RELEASE probe;", nullptr, nullptr, nullptr);
        if ((rc & 0xff) == SQLITE_CONSTRAINT) {
            why = "the table prefs refuses writes: " + refused;
            return OpenResult::Damaged;
        }
        if (rc != SQLITE_OK) {
            why = "it cannot be written: " + refused;
            return Classify(rc);
        }
        if (!readsBack) {
            why = "a write to the table prefs does not read back";
            return OpenResult::Damaged;
        }
        return OpenResult::Ok;
    }

    // The single integer answered by `sql`; -1 when it cannot be run.
    int Count(const char* sql) {
        Statement s;
        if (sqlite3_prepare_v2(_db, sql, -1, &s.stmt, nullptr) != SQLITE_OK) return -1;
        return sqlite3_step(s.stmt) == SQLITE_ROW ? sqlite3_column_int(s.stmt, 0) : -1;
    }

    bool Prepare(std::unique_ptr<Statement>& out, const char* sql, std::string& why) {
        out = std::make_unique<Statement>();
        if (sqlite3_prepare_v3(_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &out->stmt, nullptr) != SQLITE_OK) {
            why = sqlite3_errmsg(_db);
            return false;
        }
        return true;
    }

    void Finish(sqlite3_stmt* s, const char* what, std::string_view key) {
        int rc = sqlite3_step(s);
        if (rc != SQLITE_DONE) {
            Debug::LogError(std::string("The preference store could not ") + what + " '" + std::string(key) +
                            "': " + sqlite3_errmsg(_db));
        }
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
    }

    sqlite3* _db = nullptr;
    std::unique_ptr<Statement> _get, _set, _has, _delete, _deleteAll, _all;
    std::string _location;
};

Store& TheStore() {
    static Store store;
    return store;
}

bool gOpened = false;
std::uint64_t gWrites = 0;  // Set / Delete calls so far
std::string gOpenedIn;      // the persistent-data directory the store was opened from

// The store, opened on first use and again whenever the persistent-data directory has changed since,
// so that preferences always live beside the save file of the same directory.
Store& Opened() {
    Store& s = TheStore();
    const std::string& dir = Application::persistentDataPath();
    if (!gOpened || dir != gOpenedIn) {
        gOpened = true;
        s.Open(Path::Combine(dir, PlayerPrefs::kFileName));
        gOpenedIn = dir;
    }
    return s;
}

}  // namespace

// ---- the public calls ----

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    int out = defaultValue;
    Opened().Read(key, [&](int type, sqlite3_stmt* s) {
        if (type == kTypeInt) out = sqlite3_column_int(s, 1);
    });
    return out;
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
    ++gWrites;
    Opened().WriteInt(key, value);
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    std::string out(defaultValue);
    Opened().Read(key, [&](int type, sqlite3_stmt* s) {
        if (type != kTypeString) return;
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
        int bytes = sqlite3_column_bytes(s, 1);
        out.assign(text ? text : "", static_cast<std::size_t>(bytes));
    });
    return out;
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    ++gWrites;
    Opened().WriteString(key, value);
}

bool PlayerPrefs::HasKey(std::string_view key) {
    return Opened().Has(key);
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    ++gWrites;
    Opened().Delete(key);
}

void PlayerPrefs::DeleteAll() {
    ++gWrites;
    Opened().DeleteAll();
}

std::uint64_t PlayerPrefs::writeCount() {
    return gWrites;
}

std::vector<PlayerPrefs::Entry> PlayerPrefs::Entries() {
    return Opened().All();
}

void PlayerPrefs::Close() {
    TheStore().Close();
    gOpened = false;
}

void PlayerPrefs::Reopen() {
    Close();
    (void)Opened();
}

std::string PlayerPrefs::location() {
    return Opened().location();
}

}  // namespace Platform
