#!/usr/bin/env python3
"""Writes the seed inputs of prefs_fuzzer into fuzz/corpus/prefs_fuzzer (run from the repository root).

Each seed is a preference database file as the game may find it, some followed by "\n--values--\n" and
value texts, one per line. The databases are made with Python's sqlite3 module: the store's own shape
with the keys the cinema uses, odd values in its rows, and tables of other shapes.
"""
import os
import sqlite3
import tempfile

OUT = os.path.join("fuzz", "corpus", "prefs_fuzzer")
STORE = ("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value NOT NULL) "
         "WITHOUT ROWID")
DATES = ["0", "638400000000000000", "3155378975999999999", "3155378976000000000", "-1", " 12", "12abc",
         "99999999999999999999", ""]


def database(statements, wal=False):
    with tempfile.TemporaryDirectory() as d:
        path = os.path.join(d, "prefs.db")
        db = sqlite3.connect(path)
        if wal:
            db.execute("PRAGMA journal_mode=WAL")
        for s, *args in statements:
            db.execute(s, *args)
        db.commit()
        db.close()
        with open(path, "rb") as f:
            return f.read()


def write(name, data, values=None):
    if values is not None:
        data += b"\n--values--\n" + "\n".join(values).encode()
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(data)


def rows(items):
    return [("INSERT INTO prefs VALUES (?, ?, ?)", item) for item in items]


os.makedirs(OUT, exist_ok=True)
typical = database([(STORE,)] + rows([
    ("Coins", 1, 250), ("Music", 1, 1), ("Sound", 1, 0), ("Quality ", 1, 2), ("Controls ", 1, 1),
    ("LastClaimedDate", 2, "638400000000000000"), ("Day_1", 1, 2), ("Day_2", 1, 1), ("LastDate", 1, 14),
    ("Player: 1", 1, 0), ("Name Of Cinema", 2, "Roxy"), ("GDPRConsent", 1, 1),
]), wal=True)
write("typical.db", typical)
write("typical_with_dates.db", typical, DATES)
write("odd_values.db", database([(STORE,)] + rows([
    ("Coins", 1, "many"), ("Music", 1, 3.75), ("Sound", 1, 2 ** 40), ("Language", 7, 1),
    ("LastClaimedDate", 2, 638400000000000000), ("Name Of Cinema", 2, b"R\x00xy\xff"),
    ("SoundManager", 1, b"\x01\x02"), ("Day_3", 2, "2"),
])))
write("no_primary_key.db", database([
    ("CREATE TABLE prefs (key TEXT, type INTEGER, value)",)] + rows([
        ("Coins", 1, 10), ("Coins", 1, 20), ("LastClaimedDate", 2, None)])))
write("prefs_is_a_view.db", database([
    ("CREATE TABLE other (key TEXT, type INTEGER, value)",),
    ("INSERT INTO other VALUES ('Coins', 1, 99)",),
    ("CREATE VIEW prefs AS SELECT key, type, value FROM other",)]))
write("extra_column.db", database([
    ("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value NOT NULL, "
     "note TEXT NOT NULL)",),
    ("INSERT INTO prefs VALUES ('Coins', 1, 5, 'x')",)]))
write("refusing_trigger.db", database([(STORE,)] + rows([("Coins", 1, 5)]) + [
    ("CREATE TRIGGER keep BEFORE INSERT ON prefs BEGIN SELECT RAISE(IGNORE); END",)]))
write("check_constraint.db", database([
    ("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL CHECK (length(key) < 12), type INTEGER NOT NULL, "
     "value NOT NULL) WITHOUT ROWID",)] + rows([("Coins", 1, 5)])))
write("unique_values.db", database([(STORE,), ("CREATE UNIQUE INDEX one_of_each ON prefs (value)",)] +
                                   rows([("Coins", 1, 5), ("Music", 1, 1)])))
write("truncated.db", typical[: len(typical) // 2])
# The header's write version (byte 18) above 2: SQLite reads such a file but will not write it.
write("newer_writer.db", typical[:18] + b"\x03" + typical[19:])
write("not_a_database.db", b"SQLite format 3\x00" + b"\xff" * 200)
write("text_only.txt", b"Coins=250\n", ["0", "5"])
