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

void SaveManager::OnValidate() {
    auto duplicates = Helpers::SaveManagerHelper::FindDuplicates(_saveables);
    if (!duplicates.empty()) Debug::LogError(Helpers::SaveManagerHelper::DuplicatesMessage(duplicates), this);
}

void SaveManager::SaveAll() {
    if (_writeBlocked) {
        Debug::LogError(
            "The save file " + _savePath +
            " was not written: the damaged file there could not be moved aside and is kept as it is.");
        return;
    }
    for (const auto& s : _saveables)
        if (s) _saveData.Saves.Set(s->SaveId(), s->CaptureState());
    _saveData.Version = SAVE_VERSION;
    const std::string bytes = _saveData.ToJson();
    Platform::FileStatus written = File::WriteAllBytes(_savePath, bytes);
    if (!written) {
        Debug::LogError("The save file " + _savePath + " could not be written: " + written.error);
        return;
    }
    Debug::LogDebug("Saved " + std::to_string(_saveData.Saves.size()) + " values to " + _savePath + " (" +
                    std::to_string(bytes.size()) + " bytes)");
}

void SaveManager::RestoreAll() {
    if (!File::Exists(_savePath)) {
        RestoreDefaults();
        Debug::LogDebug("No save file at " + _savePath +
                        "; the saved values start from their initial values");
        RestoreCompleted.Raise();
        return;
    }
    std::string reason;
    SaveData loaded;
    Platform::FileReadResult read = File::ReadAllBytes(_savePath, kMaxFileBytes);
    if (!read.status) {
        reason = "it could not be read: " + read.status.error;
    } else if (std::string error; !SaveData::FromJson(read.bytes, loaded, error)) {
        reason = "it is not a save file: " + error;
    } else {
        // Every value is checked before any is taken, so a bad file changes nothing.
        for (const auto& s : _saveables) {
            if (!s) continue;
            const Platform::BoxedValue* v = loaded.Saves.Find(s->SaveId());
            if (v && !v->isNull() && !s->CanRestoreFrom(*v)) {
                reason = "the value saved under \"" + s->SaveId() + "\" has the type " + v->typeName() +
                         ", which " + s->name + " cannot take";
                break;
            }
        }
    }
    if (!reason.empty()) {
        SetAsideDamagedFile(reason);
        RestoreDefaults();
        RestoreCompleted.Raise();
        return;
    }
    int restored = 0;
    for (const auto& s : _saveables) {
        if (!s) continue;
        const Platform::BoxedValue* v = loaded.Saves.Find(s->SaveId());
        if (v && !v->isNull()) {
            s->RestoreState(*v);
            ++restored;
        }
    }
    _saveUpgrader.CheckAndUpgrade(loaded, SAVE_VERSION);
    Debug::LogDebug("Restored " + std::to_string(restored) + " saved values from " + _savePath);
    RestoreCompleted.Raise();
}

void SaveManager::RestoreDefaults() {
    for (const auto& s : _saveables)
        if (s) s->RestoreState(s->GetDefaultValue());
}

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
