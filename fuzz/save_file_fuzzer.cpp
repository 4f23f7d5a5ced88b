// Fuzz target of the save-file reader: any bytes either read as a save (and then write back and read
// again to the same data, and restore into the saved variables) or fail with a reason. Anything else,
// a crash, a sanitizer report or a trap, is a finding.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "layer/data/IntVariable.h"
#include "layer/data/SaveData.h"
#include "layer/data/UniqueIntListVariable.h"
#include "platform/core/Asset.h"
#include "platform/core/Debug.h"

using Corvane::TillrunEngine::Data::IntVariable;
using Corvane::TillrunEngine::Data::Saveable;
using Corvane::TillrunEngine::Data::SaveData;
using Corvane::TillrunEngine::Data::UniqueIntListVariable;

namespace {

std::vector<Saveable<>*>& Saveables() {
    static std::vector<Saveable<>*> list = [] {
        Platform::Debug::SetConsoleEnabled(false);
        return std::vector<Saveable<>*>{
            Platform::Assets::Create<IntVariable>("Tickets", "Tickets", 0),
            Platform::Assets::Create<UniqueIntListVariable>("OwnedTools", "Tools", std::vector<int>{}),
        };
    }();
    return list;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    SaveData loaded;
    std::string error;
    if (!SaveData::FromJson(bytes, loaded, error)) {
        if (error.empty()) __builtin_trap();  // a failure must say why
        return 0;
    }
    SaveData again;
    std::string againError;
    if (!SaveData::FromJson(loaded.ToJson(), again, againError)) __builtin_trap();
    if (!(again.ToBoxed() == loaded.ToBoxed())) __builtin_trap();

    for (Saveable<>* s : Saveables()) {
        const Platform::BoxedValue* v = loaded.Saves.Find(s->SaveId());
        if (v && !v->isNull() && s->CanRestoreFrom(*v)) {
            s->RestoreState(*v);
            if (!(s->CaptureState() == *v)) __builtin_trap();
        }
    }
    return 0;
}
