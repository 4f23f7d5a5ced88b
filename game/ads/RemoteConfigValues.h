#pragma once
// The two remote-configuration values the game reads, and their readers.
//
// Rules:
//   V1. A value is read from JSON text that must be one JSON object. Members are matched by exact name;
//       absent members (and null ones) keep their defaults; other members are ignored.
//   V2. A member of the wrong JSON kind is an error, as is text that is not a JSON object: the reader
//       then returns false with the reason and leaves `out` untouched, so the caller keeps what it had.
#include <string>
#include <string_view>
#include <vector>

// "ADS_ANDROID": the advert switches and the two promotion image links. Note the JSON spellings
// "AppopenAd" and "MrecAd".
struct AdSettings {
    bool BannerAd = false;
    bool InterstitialAd = false;
    bool RewardedAd = false;
    bool RewardedInterstitialAd = false;
    bool AppopenAd = false;
    bool MrecAd = false;
    std::string Link1;
    std::string Link2;

    [[nodiscard]] static bool FromJson(std::string_view text, AdSettings& out, std::string& error);
};

// One promoted game of the catalogue; every member a string.
struct CrosspromoSettings {
    std::string game_img;
    std::string game_video;
    std::string game_name;
    std::string game_id;
    std::string description;
    bool operator==(const CrosspromoSettings&) const = default;
};

// "CrosspromoSettings": the promotion catalogue.
struct CrosspromoData {
    std::string isVideoPromo = "false";  // "true" or "false"
    std::vector<CrosspromoSettings> games;

    [[nodiscard]] static bool FromJson(std::string_view text, CrosspromoData& out, std::string& error);
};
