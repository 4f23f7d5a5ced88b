// Fuzz target of the save-file reader and the typed serialiser under it: any bytes either read as a
// graph of boxed values of any root kind (which then writes back, on one line and indented, and reads
// again to the same graph) or fail with a reason; and either read as a save (which then writes back and
// reads again to the same data, and restores into the saved variables) or fail with a reason. Anything
// else, a crash, a sanitizer report or a trap, is a finding.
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
#include "platform/serialization/JsonObjectSerializer.h"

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
    using Platform::JsonObjectSerializer;
    const JsonObjectSerializer::ReadResult graph = JsonObjectSerializer::Deserialize(bytes);
    if (graph.ok()) {
        for (int indent : {0, 2}) {
            const JsonObjectSerializer::ReadResult back =
                JsonObjectSerializer::Deserialize(JsonObjectSerializer::Serialize(graph.value, indent));
            if (!back.ok() || !(back.value == graph.value)) __builtin_trap();
        }
    } else if (graph.error.empty() || !graph.value.isNull()) {
        __builtin_trap();  // a failure says why and hands back nothing
    }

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
