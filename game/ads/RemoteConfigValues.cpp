/*
 * Reads JSON text into the two settings structs, either completely or not at all. Both FromJson
 * functions check the root with ReadObject and then take members through Flag and Text, which
 * share the presence and kind check in Member. Values collect in a local struct that is moved to
 * the caller as the last step, so every early return leaves the caller's struct alone.
 */
#include "game/ads/RemoteConfigValues.h"

#include "platform/serialization/JsonValue.h"

using Platform::JsonValue;

namespace {

bool ReadObject(std::string_view text, JsonValue& root, std::string& error) {
    if (!JsonValue::Parse(text, root, error)) return false;
    // Text such as [1] is valid JSON and passes the parser, so it needs its own check and message.
    if (!root.isObject()) {
        error = std::string("the value is a JSON ") + JsonValue::TypeName(root.type()) + ", not an object";
        return false;
    }
    return true;
}

// V1, V2: reads one member of the expected kind into `into`, if present.
bool Member(const JsonValue& object, const char* name, JsonValue::Type kind, const JsonValue*& into,
            std::string& error) {
    // A true result with a null pointer means the member is absent, so callers must test the
    // pointer before using it.
    into = nullptr;
    const JsonValue* v = object.Find(name);
    // Null is let through before the kind check; otherwise {"Link1": null} would be refused as a
    // wrong kind.
    if (!v || v->isNull()) return true;
    if (v->type() != kind) {
        error = std::string("\"") + name + "\" is a " + JsonValue::TypeName(v->type()) + ", not a " +
                JsonValue::TypeName(kind);
        return false;
    }
    into = v;
    return true;
}

bool Flag(const JsonValue& o, const char* name, bool& into, std::string& error) {
    const JsonValue* v = nullptr;
    if (!Member(o, name, JsonValue::Type::Boolean, v, error)) return false;
    // Written only when the member is present, which is how the struct's own default survives.
    if (v) into = v->AsBool();
    return true;
}

bool Text(const JsonValue& o, const char* name, std::string& into, std::string& error) {
    const JsonValue* v = nullptr;
    if (!Member(o, name, JsonValue::Type::String, v, error)) return false;
    if (v) into = v->AsString();
    return true;
}

}  // namespace

bool AdSettings::FromJson(std::string_view text, AdSettings& out, std::string& error) {
    JsonValue root;
    if (!ReadObject(text, root, error)) return false;
    AdSettings s;
    // The chain stops at the first failure, so error names just one member: with both "BannerAd":
    // 1 and "Link1": 2 it reports BannerAd.
    if (!Flag(root, "BannerAd", s.BannerAd, error) ||
        !Flag(root, "InterstitialAd", s.InterstitialAd, error) ||
        !Flag(root, "RewardedAd", s.RewardedAd, error) ||
        !Flag(root, "RewardedInterstitialAd", s.RewardedInterstitialAd, error) ||
        !Flag(root, "AppopenAd", s.AppopenAd, error) || !Flag(root, "MrecAd", s.MrecAd, error) ||
        !Text(root, "Link1", s.Link1, error) || !Text(root, "Link2", s.Link2, error))
        return false;
    out = std::move(s);
    return true;
}

bool CrosspromoData::FromJson(std::string_view text, CrosspromoData& out, std::string& error) {
    JsonValue root;
    if (!ReadObject(text, root, error)) return false;
    CrosspromoData d;
    // Read as a string, so a bare JSON true is an error and refuses the whole catalogue; it has to
    // be written "true".
    if (!Text(root, "isVideoPromo", d.isVideoPromo, error)) return false;
    const JsonValue* games = nullptr;
    if (!Member(root, "games", JsonValue::Type::Array, games, error)) return false;
    // A missing list is a success with no games, so the caller's earlier games are replaced by an
    // empty list.
    if (games) {
        int index = 0;
        for (const JsonValue& g : games->items()) {
            if (!g.isObject()) {
                error = "game " + std::to_string(index) + " is a " + JsonValue::TypeName(g.type()) +
                        ", not an object";
                return false;
            }
            CrosspromoSettings e;
            if (!Text(g, "game_img", e.game_img, error) || !Text(g, "game_video", e.game_video, error) ||
                !Text(g, "game_name", e.game_name, error) || !Text(g, "game_id", e.game_id, error) ||
                !Text(g, "description", e.description, error)) {
                // Puts the position, counted from 0, before the reason, so a bad second entry is
                // reported as game 1. The games already read are discarded with d.
                error = "game " + std::to_string(index) + ": " + error;
                return false;
            }
            d.games.push_back(std::move(e));
            ++index;
        }
    }
    out = std::move(d);
    return true;
}
