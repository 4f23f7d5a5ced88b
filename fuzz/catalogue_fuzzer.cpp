// Fuzz target of the cross-promotion catalogue reader ("CrosspromoSettings"): any bytes either read as
// a catalogue, which written back reads again to the same catalogue, or fail with a reason and leave
// the catalogue that was held untouched. Anything else, a crash, a sanitizer report or a trap, is a
// finding.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/ads/RemoteConfigValues.h"
#include "platform/serialization/JsonValue.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CrosspromoData held;
    held.isVideoPromo = "held";
    std::string error;
    if (!CrosspromoData::FromJson(bytes, held, error)) {
        if (error.empty() || held.isVideoPromo != "held" || !held.games.empty()) __builtin_trap();
        return 0;
    }
    using Platform::JsonValue;
    JsonValue games = JsonValue::Array();
    for (const CrosspromoSettings& g : held.games) {
        JsonValue e = JsonValue::Object();
        e.Set("game_img", JsonValue::String(g.game_img));
        e.Set("game_video", JsonValue::String(g.game_video));
        e.Set("game_name", JsonValue::String(g.game_name));
        e.Set("game_id", JsonValue::String(g.game_id));
        e.Set("description", JsonValue::String(g.description));
        games.Append(std::move(e));
    }
    JsonValue root = JsonValue::Object();
    root.Set("isVideoPromo", JsonValue::String(held.isVideoPromo));
    root.Set("games", std::move(games));
    CrosspromoData again;
    std::string againError;
    if (!CrosspromoData::FromJson(root.ToJson(2), again, againError)) __builtin_trap();
    if (again.isVideoPromo != held.isVideoPromo || again.games != held.games) __builtin_trap();
    return 0;
}
