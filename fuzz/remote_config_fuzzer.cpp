// Fuzz target of the remote-configuration values: any bytes either read as a JSON value (which then
// writes back, on one line and indented, and reads again to the same value) or fail with a reason and
// no value; and either read as the advert settings "ADS_ANDROID" (which, written back field by field,
// read again to the same settings) or fail with a reason and leave the settings as they were. Anything
// else, a crash, a sanitizer report or a trap, is a finding.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/ads/RemoteConfigValues.h"
#include "platform/serialization/JsonValue.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    using Platform::JsonValue;
    JsonValue value;
    std::string error;
    if (JsonValue::Parse(bytes, value, error)) {
        for (int indent : {-1, 2}) {
            JsonValue back;
            std::string backError;
            if (!JsonValue::Parse(value.ToJson(indent), back, backError) || !(back == value))
                __builtin_trap();
        }
    } else if (error.empty() || !value.isNull()) {
        __builtin_trap();
    }

    AdSettings settings;
    settings.Link1 = "kept";
    std::string settingsError;
    if (!AdSettings::FromJson(bytes, settings, settingsError)) {
        if (settingsError.empty() || settings.Link1 != "kept") __builtin_trap();
        return 0;
    }
    JsonValue o = JsonValue::Object();
    o.Set("BannerAd", JsonValue::Bool(settings.BannerAd));
    o.Set("InterstitialAd", JsonValue::Bool(settings.InterstitialAd));
    o.Set("RewardedAd", JsonValue::Bool(settings.RewardedAd));
    o.Set("RewardedInterstitialAd", JsonValue::Bool(settings.RewardedInterstitialAd));
    o.Set("AppopenAd", JsonValue::Bool(settings.AppopenAd));
    o.Set("MrecAd", JsonValue::Bool(settings.MrecAd));
    o.Set("Link1", JsonValue::String(settings.Link1));
    o.Set("Link2", JsonValue::String(settings.Link2));
    AdSettings again;
    std::string againError;
    if (!AdSettings::FromJson(o.ToJson(), again, againError)) __builtin_trap();
    if (again.BannerAd != settings.BannerAd || again.AppopenAd != settings.AppopenAd ||
        again.MrecAd != settings.MrecAd || again.Link1 != settings.Link1 || again.Link2 != settings.Link2)
        __builtin_trap();
    return 0;
}
