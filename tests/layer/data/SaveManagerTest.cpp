/*
 * Runs a save manager against a real file in a test directory and checks what comes back after a
 * save, a missing file, a damaged one or a refused write. The fixture supplies the manager with
 * two saveables, listed as Tickets and then Tools, and counts the events they raise. A typical
 * test saves, changes the values in memory so that old ones cannot pass for restored ones, calls
 * RestoreAll, and then compares values, event counts and the log. Some tests also parse the
 * written file, or write one by hand, to check the format itself.
 */
#include "layer/data/SaveManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "layer/data/SaveManagerHelper.h"
#include "layer/data/SaveTestSupport.h"
#include "platform/serialization/JsonObjectSerializer.h"

using namespace SaveTest;
using Corvane::TillrunEngine::Helpers::SaveManagerHelper;
using Platform::BoxedValue;
using Platform::LogLevel;

using Save = SaveFixture;

TEST_F(Save, FirstStartResetsToInitialValuesAndCompletesOnce) {
    // Both values are moved off their initial ones, 5 and {0}, so that the reset is visible.
    // Setting them raises events too, so the counters go back to zero before the restore.
    tickets->SetRuntimeValue(99);
    tools->AddElement(4);
    ResetCounters();
    manager->RestoreAll();

    EXPECT_EQ(manager->savePath(), savePath());
    EXPECT_EQ(tickets->RuntimeValue(), 5);
    EXPECT_EQ(tools->RuntimeValue(), std::vector<int>{0});
    EXPECT_EQ(restoreCompleted, 1);
    EXPECT_EQ(ticketsSet, 1);
    EXPECT_EQ(toolsSet, 1);
    // A restore that finds no file does not create one; only a save does.
    EXPECT_FALSE(std::filesystem::exists(savePath()));
    EXPECT_TRUE(log.Messages(LogLevel::Error).empty());
}

TEST_F(Save, SavedValuesComeBackWithTheirTypes) {
    tickets->SetRuntimeValue(120);
    tools->AddElement(2);
    manager->SaveAll();
    // These differ from both the saved and the initial values, so 120 and {0, 2} can only come
    // from the file.
    tickets->SetRuntimeValue(7);
    tools->SetRuntimeValue({});
    ResetCounters();
    manager->RestoreAll();

    EXPECT_EQ(tickets->RuntimeValue(), 120);
    EXPECT_EQ(tools->RuntimeValue(), (std::vector<int>{0, 2}));
    EXPECT_EQ(ticketsSet, 1);
    EXPECT_EQ(toolsSet, 1);
    EXPECT_EQ(restoreCompleted, 1);

    // The file holds the format version and one typed entry per id.
    auto read = Platform::JsonObjectSerializer::Deserialize(TestDataDir::Read(savePath()));
    // Stops the test here on a parse error, before the value is read.
    ASSERT_TRUE(read.ok()) << read.error;
    EXPECT_EQ(read.value.typeName(), "Corvane.TillrunEngine.Data.SaveData");
    EXPECT_EQ(*read.value.Find("Version"), BoxedValue(0));
    const BoxedValue* saves = read.value.Find("Saves");
    ASSERT_NE(saves, nullptr);
    // One entry for each of the two saveables, keyed by save id: the list is stored under "Tools",
    // not under its asset name OwnedTools.
    EXPECT_EQ(saves->members().size(), 2u);
    EXPECT_EQ(*saves->Find("Tickets"), BoxedValue(120));
    EXPECT_EQ(*saves->Find("Tools"), BoxedValue(std::vector<std::int32_t>{0, 2}));
}

// The file also carries version 3 and an entry of a type named Gadget that no saveable claims.
// Neither one makes the restore fail or log an error.
TEST_F(Save, UnknownIdsAreDroppedAndNullEntriesLeaveTheirValue) {
    TestDataDir::Write(savePath(), R"({"$type":"Corvane.TillrunEngine.Data.SaveData","Version":3,"Saves":{
        "$type":"Dictionary<String,Object>","$values":{"Tickets":null,"Retired":{"$type":"Gadget","Size":2},
        "Tools":{"$type":"List<Int32>","$values":[3,1]}}}})");
    tickets->SetRuntimeValue(11);
    ResetCounters();
    manager->RestoreAll();

    // A null entry is not a reset: Tickets keeps 11 instead of returning to its initial 5, and no
    // event is raised for it.
    EXPECT_EQ(tickets->RuntimeValue(), 11);
    EXPECT_EQ(ticketsSet, 0);
    EXPECT_EQ(tools->RuntimeValue(), (std::vector<int>{3, 1}));
    EXPECT_EQ(restoreCompleted, 1);
    EXPECT_TRUE(log.Messages(LogLevel::Error).empty());

    // A save writes only what the manager lists, so "Retired" is gone afterwards and the version
    // is 0 again. Tickets, null in the old file, is now stored as 11.
    manager->SaveAll();
    auto read = Platform::JsonObjectSerializer::Deserialize(TestDataDir::Read(savePath()));
    ASSERT_TRUE(read.ok()) << read.error;
    EXPECT_EQ(*read.value.Find("Version"), BoxedValue(0));
    const BoxedValue* saves = read.value.Find("Saves");
    EXPECT_EQ(saves->Find("Retired"), nullptr);
    EXPECT_EQ(*saves->Find("Tickets"), BoxedValue(11));
}

TEST_F(Save, DuplicateIdsAreReportedAndShareOneValue) {
    // Its asset name is unique, but its save id is the one Tickets already uses. Only the id
    // counts as a duplicate.
    auto* spare = Platform::Assets::Create<IntVariable>("SpareTickets", "Tickets", 1);
    auto* other = Platform::Assets::Create<IntVariable>("Stars", "Stars", 0);
    manager->AddSaveable(other);
    manager->AddSaveable(spare);

    auto dups = SaveManagerHelper::FindDuplicates(manager->saveables());
    // Each holder of a shared id is returned, the first one included, in the order of the
    // manager's list. Stars stands between the two and is left out.
    ASSERT_EQ(dups.size(), 2u);
    EXPECT_EQ(dups[0].get(), tickets);
    EXPECT_EQ(dups[1].get(), spare);
    manager->OnValidate();
    EXPECT_EQ(log.Messages(LogLevel::Error),
              std::vector<std::string>{"<color=#00FF00>Duplicate Save Ids found in the Save Manager: </color>"
                                       "\n save id: Tickets in this object: Tickets"
                                       "\n save id: Tickets in this object: SpareTickets"});
    // Without this, the check for an empty log at the end would find the report above.
    log.Clear();

    // On save the later one wins; on restore both receive it.
    tickets->SetRuntimeValue(30);
    spare->SetRuntimeValue(40);
    // Both saveables write to the same key in list order, so the 40 of the later one replaces the
    // 30.
    manager->SaveAll();
    manager->RestoreAll();
    EXPECT_EQ(tickets->RuntimeValue(), 40);
    EXPECT_EQ(spare->RuntimeValue(), 40);

    // A list without duplicates logs nothing.
    auto* clean = Platform::Assets::Create<SaveManager>("Clean");
    // Tickets is listed by the other manager as well, but duplicates are looked for only within
    // one manager's list.
    clean->AddSaveable(tickets);
    clean->AddSaveable(other);
    clean->OnValidate();
    EXPECT_TRUE(log.Messages().empty());
}

TEST_F(Save, DamagedFileIsMovedAsideAndTheRestoreStillCompletes) {
    tickets->SetRuntimeValue(120);
    tools->AddElement(2);
    manager->SaveAll();
    const std::string good = TestDataDir::Read(savePath());
    // The bytes come from a fixed formula instead of a random generator, so a failure repeats with
    // the same content. Index 0 gives the byte 0 and index 1 gives 239.
    std::string noise(3000, '\0');
    for (std::size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<char>((i * 2654435761u) >> 11);

    // One way to spoil the save file, with the reason the error message must give for it.
    struct Case {
        const char* name;
        std::string bytes;   // empty with `folder`: a folder stands where the file should be
        std::string reason;  // "..." at the end: only the start is fixed
        bool folder = false;
    };
    // The cases reach different stages: the first three are not valid JSON, the next two parse but
    // have the wrong root or a wrong type for the version, and the last cannot be read as a file
    // at all.
    const Case cases[] = {
        {"truncated", good.substr(0, good.size() / 2),
         "it is not a save file: the content is not valid JSON: ..."},
        {"empty", "", "it is not a save file: the content is not valid JSON: ..."},
        {"random bytes", noise, "it is not a save file: the content is not valid JSON: ..."},
        {"other root", R"({"$type":"Settings","Saves":null})",
         "it is not a save file: the root is a Settings, not a Corvane.TillrunEngine.Data.SaveData"},
        {"bad version", R"({"$type":"Corvane.TillrunEngine.Data.SaveData","Version":"0"})",
         "it is not a save file: \"Version\" is a String, not an Int32"},
        {"folder", "", "it could not be read: not a regular file", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An older copy would make the manager choose a numbered name, and the expected message
        // names the plain one. remove_all is used so that a folder is removed with whatever it
        // holds.
        std::filesystem::remove_all(savePath() + ".damaged");
        // Each round ends with a good save, which has to go before a folder can be created at this
        // path.
        std::filesystem::remove(savePath());
        if (c.folder) {
            std::filesystem::create_directory(savePath());
        } else {
            TestDataDir::Write(savePath(), c.bytes);
        }
        // 77 is neither the initial 5 nor the 120 in the good file, so it shows whether the value
        // was reset, restored or left alone.
        tickets->SetRuntimeValue(77);
        ResetCounters();
        log.Clear();
        manager->RestoreAll();

        EXPECT_EQ(tickets->RuntimeValue(), 5);
        EXPECT_EQ(tools->RuntimeValue(), std::vector<int>{0});  // nothing of a bad file is taken
        EXPECT_EQ(restoreCompleted, 1);
        auto errors = log.Messages(LogLevel::Error);
        // One message per bad file. Asserted because the next lines read errors[0].
        ASSERT_EQ(errors.size(), 1u);
        const std::string head = "The save file " + savePath() + " could not be restored (";
        const std::string tail = "); it was moved to " + savePath() +
                                 ".damaged and the saved values start from their initial values.";
        // The parser's own detail is not fixed here, so a reason that ends in three dots is
        // matched by its start without the dots, and the rest of the message by its end.
        if (c.reason.ends_with("...")) {
            EXPECT_TRUE(errors[0].starts_with(head + c.reason.substr(0, c.reason.size() - 3))) << errors[0];
            EXPECT_TRUE(errors[0].ends_with(tail)) << errors[0];
        } else {
            EXPECT_EQ(errors[0], head + c.reason + tail);
        }
        // Nothing of the damaged file is lost, and the next save writes a good one.
        if (c.folder) {
            EXPECT_TRUE(std::filesystem::is_directory(savePath() + ".damaged"));
        } else {
            EXPECT_EQ(TestDataDir::Read(savePath() + ".damaged"), c.bytes);
        }
        // The file was moved, not copied, so the path is free for the next save.
        EXPECT_FALSE(std::filesystem::exists(savePath()));
        tickets->SetRuntimeValue(64);
        manager->SaveAll();
        tickets->SetRuntimeValue(0);
        manager->RestoreAll();
        EXPECT_EQ(tickets->RuntimeValue(), 64);
    }
    // Each round removed the earlier copy, and restoring the good save at its end sets nothing
    // aside, so a second name was not needed.
    EXPECT_FALSE(std::filesystem::exists(savePath() + ".damaged-2"));
}

// A good save file with entries of a type their saveable cannot take loses nothing that fits: the rest
// is restored, only those saveables start from their initial values, and the file is kept aside.
TEST_F(Save, EntriesThatDoNotFitResetOnlyTheirSaveables) {
    // The shared start of each file. It has no "Version" entry, and that alone is not reported as
    // an error.
    const std::string head =
        R"({"$type":"Corvane.TillrunEngine.Data.SaveData","Saves":{"$type":"Dictionary<String,Object>",)";
    struct Case {
        const char* name;
        std::string bytes;
        int tickets;
        std::vector<int> tools;
        std::string reasons;
    };
    // The last case stores Tools before Tickets, yet the expected message names Tickets first, so
    // the reasons do not follow the order in the file.
    const Case cases[] = {
        {"tickets of another type",
         head + R"("$values":{"Tools":{"$type":"List<Int32>","$values":[9]},"Tickets":"many"}}})",
         5,
         {9},
         "the value saved under \"Tickets\" has the type String, which Tickets cannot take"},
        // No entry for the tickets: they keep the value they had.
        {"tools as a number",
         head + R"("$values":{"Tools":3}}})",
         77,
         {0},
         "the value saved under \"Tools\" has the type Int32, which OwnedTools cannot take"},
        {"both",
         head + R"("$values":{"Tools":3,"Tickets":"x"}}})",
         5,
         {0},
         "the value saved under \"Tickets\" has the type String, which Tickets cannot take; the value "
         "saved under \"Tools\" has the type Int32, which OwnedTools cannot take"},
    };
    // Before each restore the values are 77 and {4}, which match no initial value and no file
    // entry. The result then tells three outcomes apart: 9 was restored, 5 and {0} were reset, and
    // 77 was left alone because its entry is absent.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(savePath() + ".damaged");
        TestDataDir::Write(savePath(), c.bytes);
        tickets->SetRuntimeValue(77);
        tools->SetRuntimeValue({4});
        ResetCounters();
        log.Clear();
        manager->RestoreAll();
        EXPECT_EQ(tickets->RuntimeValue(), c.tickets);
        EXPECT_EQ(tools->RuntimeValue(), c.tools);
        EXPECT_EQ(restoreCompleted, 1);
        EXPECT_EQ(log.Messages(LogLevel::Error),
                  std::vector<std::string>{"The save file " + savePath() + " could not be restored whole (" +
                                           c.reasons + "); it was moved to " + savePath() +
                                           ".damaged, those saved values start from their initial values "
                                           "and every other one was restored."});
        // The copy is the whole original, including the entries that were restored from it.
        EXPECT_EQ(TestDataDir::Read(savePath() + ".damaged"), c.bytes);
        // The next save writes what this run holds.
        manager->SaveAll();
        // Moves the value away once more, so that the last check reads the new file and not what
        // is still in memory.
        tickets->SetRuntimeValue(0);
        manager->RestoreAll();
        EXPECT_EQ(tickets->RuntimeValue(), c.tickets);
    }
}

// Damaged files set aside again and again leave the five newest copies.
TEST_F(Save, OnlyTheFiveNewestDamagedCopiesAreKept) {
    for (int i = 1; i <= 7; ++i) {
        TestDataDir::Write(savePath(), "broken " + std::to_string(i));
        // Each restore moves the broken file away, so the next round starts with a free path and
        // adds one more copy.
        manager->RestoreAll();
    }
    std::vector<std::string> kept;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        if (e.path().filename().string().starts_with("gamedata.json.damaged"))
            kept.push_back(e.path().filename());
    // A directory is listed in no fixed order. Sorting by text is enough here because the suffixes
    // have a single digit.
    std::sort(kept.begin(), kept.end());
    // The first copy has no number and the second ends in -2, so seven rounds reach -7, and the
    // two oldest are gone. Freed names are not used again, so the highest number is the newest
    // copy.
    EXPECT_EQ(kept, (std::vector<std::string>{"gamedata.json.damaged-3", "gamedata.json.damaged-4",
                                              "gamedata.json.damaged-5", "gamedata.json.damaged-6",
                                              "gamedata.json.damaged-7"}));
    EXPECT_EQ(TestDataDir::Read(savePath() + ".damaged-7"), "broken 7");
}

TEST_F(Save, SaveablesAddedWhileRestoringAreKeptAndSavedLater) {
    tickets->SetRuntimeValue(120);
    manager->SaveAll();
    // A handler that registers more saveables while the manager walks its list.
    std::vector<IntVariable*> added;
    // The list is passed as the owner so that this handler can be removed by itself. Eight
    // additions per event are enough to make a growing array move its elements, which would break
    // a walk that holds iterators into it.
    tickets->ValueSet.Subscribe(&added, [&](const int&) {
        for (int i = 0; i < 8; ++i) {
            std::string id = "Extra" + std::to_string(added.size());
            added.push_back(Platform::Assets::Create<IntVariable>(id, id, 3));
            manager->AddSaveable(added.back());
        }
    });
    manager->RestoreAll();
    // The handler refers to local variables, so it must go before they do.
    tickets->ValueSet.UnsubscribeOwner(&added);

    EXPECT_EQ(restoreCompleted, 1);
    EXPECT_EQ(tickets->RuntimeValue(), 120);
    // Shows that the handler really ran; otherwise the test would prove nothing, and front() would
    // have no element to return.
    ASSERT_FALSE(added.empty());
    added.front()->SetRuntimeValue(9);
    manager->SaveAll();
    auto read = Platform::JsonObjectSerializer::Deserialize(TestDataDir::Read(savePath()));
    ASSERT_TRUE(read.ok()) << read.error;
    EXPECT_EQ(*read.value.Find("Saves")->Find("Extra0"), BoxedValue(9));
}

TEST_F(Save, ASaveAskedForDuringARestoreWritesTheRestoredValues) {
    tickets->SetRuntimeValue(120);
    tools->AddElement(2);
    manager->SaveAll();
    // If the handler's save wrote the current values at once and nothing corrected it, the file
    // would hold this empty list instead of {0, 2}.
    tools->SetRuntimeValue({});
    // Tickets comes back first; its handler saves while Tools still holds the value of before.
    int saves = 0;
    tickets->ValueSet.Subscribe(&saves, [&](const int&) {
        ++saves;
        manager->SaveAll();
    });
    manager->RestoreAll();
    tickets->ValueSet.UnsubscribeOwner(&saves);

    // Tickets raised one event, so there was a single request to save during the restore.
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(tools->RuntimeValue(), (std::vector<int>{0, 2}));
    auto read = Platform::JsonObjectSerializer::Deserialize(TestDataDir::Read(savePath()));
    ASSERT_TRUE(read.ok()) << read.error;
    // The file has the restored list although the request came before Tools was restored.
    EXPECT_EQ(*read.value.Find("Saves")->Find("Tools"), BoxedValue(std::vector<std::int32_t>{0, 2}));
    EXPECT_EQ(*read.value.Find("Saves")->Find("Tickets"), BoxedValue(120));
    EXPECT_TRUE(log.Messages(LogLevel::Error).empty());
}

TEST_F(Save, ASecondManagerOfTheSameFileDoesNotOverwriteTheFirst) {
    auto* stars = Platform::Assets::Create<IntVariable>("Stars", "Stars", 0);
    auto* second = Platform::Assets::Create<SaveManager>("SecondSaveManager");
    second->AddSaveable(stars);
    // The path does not depend on the manager's name, which is what brings the two into conflict.
    ASSERT_EQ(second->savePath(), manager->savePath());

    tickets->SetRuntimeValue(120);
    // The order matters: the manager that saves first becomes the writer of the file, and the
    // other one is then refused.
    manager->SaveAll();
    stars->SetRuntimeValue(4);
    second->SaveAll();

    EXPECT_EQ(log.Messages(LogLevel::Error),
              std::vector<std::string>{"SecondSaveManager did not write the save file " + savePath() +
                                       ": SaveManager writes it in this run, and a save of SecondSaveManager "
                                       "would drop every value SaveManager keeps there."});
    // Reading 120 back shows that the refused save left the file as it was.
    tickets->SetRuntimeValue(0);
    manager->RestoreAll();
    EXPECT_EQ(tickets->RuntimeValue(), 120);
    // Reading the same file is harmless: the second manager restores what it finds, and "Stars" is
    // not there, so it keeps its value.
    second->RestoreAll();
    EXPECT_EQ(stars->RuntimeValue(), 4);
    EXPECT_EQ(tickets->RuntimeValue(), 120);
}

// A save that cannot be written is reported (the game's exit status reads it); the next one that
// writes clears it.
TEST_F(Save, AFailedSaveIsReportedUntilOneIsWritten) {
    // Before the first save there is nothing to report, so the flag starts as false.
    EXPECT_FALSE(manager->lastSaveFailed());
    std::filesystem::create_directory(savePath() + ".tmp");  // the temporary file cannot be made
    manager->SaveAll();
    EXPECT_TRUE(manager->lastSaveFailed());
    EXPECT_EQ(
        log.Messages(LogLevel::Error),
        std::vector<std::string>{"The save file " + savePath() + " could not be written: Is a directory"});
    // With the folder gone the same call can succeed, and the flag has to follow the latest
    // attempt.
    std::filesystem::remove(savePath() + ".tmp");
    manager->SaveAll();
    EXPECT_FALSE(manager->lastSaveFailed());
}
