#pragma once
// SaveManager: the data asset that lists every saveable of the game and keeps their values in the save
// file "gamedata.json" in the persistent-data directory.
//
// SaveAll captures every listed value and replaces the file atomically (Platform::File). RestoreAll
// reads the file back into the saveables, or resets them to their initial values on a first start, and
// always ends by raising RestoreCompleted, which the boot waits for.
//
// A file that cannot be read or is not a save file is never overwritten or deleted: it is renamed
// beside itself ("gamedata.json.damaged", "-2", ...; the five newest such copies are kept), an error is
// logged and every saveable starts from its initial value. A good save file in which some entries hold
// a value of a type their saveable cannot take loses nothing that fits: every entry that fits is
// restored, only the saveables of the others start from their initial values, the file is set aside
// the same way (it still holds those entries) and one error names their ids. If a file cannot even be
// renamed, this run does not write the save file at all (an error says so), so it stays for a person
// to rescue.
//
// Both calls walk a copy of the list, so a handler of ValueSet may add saveables (they keep their
// initial value and are saved from then on). A SaveAll asked for while a restore runs (from a ValueSet
// handler) is held until every value is restored, so the file never holds a half-restored state; a
// RestoreAll asked for then is refused with a warning. One save file has one writer: a manager whose
// save path another, earlier manager of this run also uses logs an error instead of writing, because
// its save would drop every entry of the other. Main thread only; both calls finish before they return.
#include <string>
#include <vector>

#include "layer/data/SaveData.h"
#include "layer/data/SaveUpgrader.h"
#include "layer/data/Saveable.h"
#include "platform/core/Asset.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Corvane::TillrunEngine::Data {

enum class DataFormat { JSON };

class SaveManager : public Platform::Asset {
  public:
    static constexpr int SAVE_VERSION = 0;
    static constexpr DataFormat DATA_FORMAT = DataFormat::JSON;
    static constexpr const char* kFileName = "gamedata.json";
    // Save files larger than this (16 MiB) are treated as damaged rather than read into memory.
    static constexpr std::size_t kMaxFileBytes = std::size_t{16} << 20;

    explicit SaveManager(std::vector<Platform::Ref<Saveable<>>> saveables = {})
        : _saveables(std::move(saveables)) {}

    // Becoming active: the save path is the persistent-data directory joined with "gamedata.json".
    void OnEnable() override;
    // Authoring check: logs the duplicate-id error when two listed saveables share an id.
    void OnValidate() override;

    void SaveAll();
    void RestoreAll();

    // Raised at the end of every RestoreAll, whatever the file held.
    Platform::Event<> RestoreCompleted;

    // Authored list, in order. Content adds to it while building; duplicates are allowed at run time
    // (the last saveable with an id wins on save, all of them receive the value on restore).
    [[nodiscard]] const std::vector<Platform::Ref<Saveable<>>>& saveables() const { return _saveables; }
    void AddSaveable(Saveable<>* saveable) { _saveables.emplace_back(saveable); }
    [[nodiscard]] const std::string& savePath() const { return _savePath; }
    // What the saves of this run have put together (the file's entries are not kept).
    [[nodiscard]] const SaveData& saveData() const { return _saveData; }
    // True when the latest SaveAll of this manager did not write the file (it could not be written, or
    // a damaged file there blocks it); false before any save and after one that wrote it. A save left
    // to another manager of the same file does not count. The game's exit status reports it.
    [[nodiscard]] bool lastSaveFailed() const { return _lastSaveFailed; }

  private:
    // Reads and checks the file into `loaded`; false when there is none or it is damaged (then set aside).
    [[nodiscard]] bool ReadFile(SaveData& loaded);
    // Restores every entry that fits its saveable and resets the saveables whose entries do not; returns
    // why each of those did not fit (empty when all did).
    [[nodiscard]] std::vector<std::string> RestoreValues(SaveData& loaded);
    void RestoreDefaults();
    // The first live manager of this run whose save path is `path`.
    [[nodiscard]] static const SaveManager* WriterOf(const std::string& path);
    // Moves the damaged file aside and logs why; blocks writing when it cannot be moved.
    void SetAsideDamagedFile(const std::string& reason);
    // The same for a file of which only some entries could be used.
    void SetAsidePartlyUsedFile(const std::vector<std::string>& reasons);

    std::vector<Platform::Ref<Saveable<>>> _saveables;
    SaveData _saveData;
    SaveUpgrader _saveUpgrader;
    std::string _savePath;
    bool _writeBlocked = false;  // a damaged file sits at _savePath and could not be moved aside
    bool _restoring = false;     // RestoreAll is running
    bool _saveHeld = false;      // SaveAll was asked for while restoring
    bool _lastSaveFailed = false;
};

}  // namespace Corvane::TillrunEngine::Data
