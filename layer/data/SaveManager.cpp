/*
 * Moves values between the listed saveables and one file on disk. SaveAll captures each saveable
 * into _saveData and writes that as JSON; RestoreAll reads a separate SaveData and hands its
 * entries back, or falls back to the defaults. OnEnable must have set the path before either is
 * called. The flags _restoring and _saveHeld postpone saves requested during a restore, and
 * _writeBlocked stops writing once a bad file could not be moved away.
 */
#include "layer/data/SaveManager.h"

#include "layer/data/SaveManagerHelper.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/files/File.h"

namespace Corvane::TillrunEngine::Data {

using Platform::Debug;
using Platform::File;

void SaveManager::OnEnable() {
    _savePath = Platform::Path::Combine(Platform::Application::persistentDataPath(), kFileName);
}

// Only reports: a list with duplicate ids still saves and restores.
void SaveManager::OnValidate() {
    auto duplicates = Helpers::SaveManagerHelper::FindDuplicates(_saveables);
    if (!duplicates.empty()) Debug::LogError(Helpers::SaveManagerHelper::DuplicatesMessage(duplicates), this);
}

void SaveManager::SaveAll() {
    if (_restoring) {
        _saveHeld = true;
        return;
    }
    // This return leaves _lastSaveFailed as it was, since the file belongs to the other manager.
    if (const SaveManager* writer = WriterOf(_savePath); writer && writer != this) {
        Debug::LogError(name + " did not write the save file " + _savePath + ": " + writer->name +
                            " writes it in this run, and a save of " + name + " would drop every value " +
                            writer->name + " keeps there.",
                        this);
        return;
    }
    if (_writeBlocked) {
        _lastSaveFailed = true;
        Debug::LogError(
            "The save file " + _savePath +
            " was not written: the damaged file there could not be moved aside and is kept as it is.");
        return;
    }
    // Iterating over a copy keeps the loop valid if a handler adds to _saveables meanwhile.
    const std::vector<Platform::Ref<Saveable<>>> list = _saveables;
    // Set replaces by id, so with duplicates the later saveable's value stays. The map is not
    // cleared between saves, so an id captured once remains in it.
    for (const auto& s : list)
        if (s) _saveData.Saves.Set(s->SaveId(), s->CaptureState());
    _saveData.Version = SAVE_VERSION;
    const std::string bytes = _saveData.ToJson();
    Platform::FileStatus written = File::WriteAllBytes(_savePath, bytes);
    _lastSaveFailed = !written;
    if (!written) {
        Debug::LogError("The save file " + _savePath + " could not be written: " + written.error);
        return;
    }
    Debug::LogDebug("Saved " + std::to_string(_saveData.Saves.size()) + " values to " + _savePath + " (" +
                    std::to_string(bytes.size()) + " bytes)");
}

void SaveManager::RestoreAll() {
    if (_restoring) {
        Debug::LogWarning(name + " was asked to restore while it was restoring; the request is ignored.",
                          this);
        return;
    }
    // Set before the first value is restored, because handlers run inside RestoreState and may
    // call SaveAll.
    _restoring = true;
    _saveHeld = false;
    SaveData loaded;
    const bool fromFile = ReadFile(loaded);
    if (fromFile) {
        const std::vector<std::string> misfits = RestoreValues(loaded);
        if (!misfits.empty()) SetAsidePartlyUsedFile(misfits);
    } else {
        RestoreDefaults();
    }
    // Must be cleared before the held save runs, or SaveAll would only mark itself as held again
    // and write nothing.
    _restoring = false;
    if (_saveHeld) {
        _saveHeld = false;
        SaveAll();
    }
    // Raised last, so listeners find the values restored and a held save already attempted.
    RestoreCompleted.Raise();
}

bool SaveManager::ReadFile(SaveData& loaded) {
    // A missing file is the normal first start: no error is logged and nothing is moved aside.
    if (!File::Exists(_savePath)) {
        Debug::LogDebug("No save file at " + _savePath +
                        "; the saved values start from their initial values");
        return false;
    }
    // Stays empty on success. A failed read, including one over the size limit, and a failed parse
    // both fill it and share the handling below.
    std::string reason;
    Platform::FileReadResult read = File::ReadAllBytes(_savePath, kMaxFileBytes);
    if (!read.status) {
        reason = "it could not be read: " + read.status.error;
    } else if (std::string error; !SaveData::FromJson(read.bytes, loaded, error)) {
        reason = "it is not a save file: " + error;
    }
    if (!reason.empty()) {
        SetAsideDamagedFile(reason);
        return false;
    }
    return true;
}

// Asks CanRestoreFrom first because RestoreState returns no result. For example, a String saved
// under an IntVariable's id adds one reason to the list and resets that variable, while the loop
// goes on with the rest.
std::vector<std::string> SaveManager::RestoreValues(SaveData& loaded) {
    int restored = 0;
    std::vector<std::string> misfits;
    const std::vector<Platform::Ref<Saveable<>>> list = _saveables;
    for (const auto& s : list) {
        if (!s) continue;
        const Platform::BoxedValue* v = loaded.Saves.Find(s->SaveId());
        // On a repeated restore the kept value is the current one, which may differ from the
        // initial value.
        if (!v || v->isNull()) continue;  // no entry: the saveable keeps its value
        if (s->CanRestoreFrom(*v)) {
            s->RestoreState(*v);
            ++restored;
        } else {
            misfits.push_back("the value saved under \"" + s->SaveId() + "\" has the type " + v->typeName() +
                              ", which " + s->name + " cannot take");
            // Going through RestoreState with the default also tells listeners of the reset.
            s->RestoreState(s->GetDefaultValue());
        }
    }
    _saveUpgrader.CheckAndUpgrade(loaded, SAVE_VERSION);
    Debug::LogDebug("Restored " + std::to_string(restored) + " saved values from " + _savePath);
    return misfits;
}

void SaveManager::RestoreDefaults() {
    const std::vector<Platform::Ref<Saveable<>>> list = _saveables;
    for (const auto& s : list)
        if (s) s->RestoreState(s->GetDefaultValue());
}

// The answer depends on the order of FindAll: with two managers on one path, the first listed is
// the writer and the other gets a pointer that is not itself.
const SaveManager* SaveManager::WriterOf(const std::string& path) {
    for (const SaveManager* m : Platform::Assets::FindAll<SaveManager>())
        if (Platform::IsAlive(m) && m->_savePath == path) return m;
    return nullptr;
}

void SaveManager::SetAsidePartlyUsedFile(const std::vector<std::string>& reasons) {
    std::string why;
    // Joins the reasons into one line: two reasons a and b become "a; b".
    for (const std::string& r : reasons) why += (why.empty() ? "" : "; ") + r;
    std::string movedTo;
    Platform::FileStatus moved = File::MoveAside(_savePath, "damaged", movedTo);
    if (moved) {
        Debug::LogError(
            "The save file " + _savePath + " could not be restored whole (" + why + "); it was moved to " +
            movedTo +
            ", those saved values start from their initial values and every other one was restored.");
        return;
    }
    // Nothing in this class clears the flag, so each later SaveAll that reaches its check fails
    // and reports it.
    _writeBlocked = true;
    Debug::LogError("The save file " + _savePath + " could not be restored whole (" + why +
                    ") and could not be moved aside (" + moved.error +
                    "); those saved values start from their initial values, every other one was restored, "
                    "and this run will not overwrite it.");
}

// Called before any value is restored, so unlike the partly used case the caller resets every
// listed saveable afterwards.
void SaveManager::SetAsideDamagedFile(const std::string& reason) {
    std::string movedTo;
    Platform::FileStatus moved = File::MoveAside(_savePath, "damaged", movedTo);
    if (moved) {
        Debug::LogError("The save file " + _savePath + " could not be restored (" + reason +
                        "); it was moved to " + movedTo +
                        " and the saved values start from their initial values.");
        return;
    }
    _writeBlocked = true;
    Debug::LogError(
        "The save file " + _savePath + " could not be restored (" + reason +
        ") and could not be moved aside (" + moved.error +
        "); the saved values start from their initial values and this run will not overwrite it.");
}

}  // namespace Corvane::TillrunEngine::Data
