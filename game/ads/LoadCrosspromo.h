#pragma once
// LoadCrosspromo: a panel that shows a game picked at random from the fetched catalogue
// (RemoteDataHandler), as an image or a streamed video, changes it every 10 seconds and opens the
// game's store page when tapped.
//
// Rules:
//   P1. When it first runs it rotates at once and then every 10 s. A rotation reads isVideoPromo ("true"
//       or "false", any letter case) and picks a game uniformly; an empty catalogue or any other
//       isVideoPromo text changes nothing.
//   P2. SetValues sets the store link (link_prefix + id), loads the video or the image through ConvURL,
//       enables exactly the matching surface and shows the name (and the description, when there is a
//       text for it). An empty image or video link is skipped: nothing is fetched for it.
//   P3. A downloaded image is shown only when the answer decoded as an image; it replaces (and so frees)
//       the texture shown before. Any failed download logs "Error loading image: <reason>" and leaves
//       the surface as it was. Each rotation may start a download while another runs; the last to finish
//       decides what is shown.
//   P4. A tap opens the store link through Application::OpenURL, which opens only http(s) addresses.
#include <string>

#include "platform/animation/VideoPlayer.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"

class LoadCrosspromo : public Platform::MonoBehaviour {
  public:
    static constexpr float kRotationSeconds = 10.0f;
    static constexpr const char* kDefaultStorePrefix = "https://play.google.com/store/apps/details?id=";

    void Start() override;

    void SelectRandomPromos();
    void SetValues(const std::string& imgUrl, const std::string& videoUrl, const std::string& name,
                   const std::string& desc, const std::string& id);
    [[nodiscard]] static std::string ConvURL(std::string url);
    void LoadVideo(const std::string& videoUrl);
    Platform::Routine LoadImage(std::string imageUrl);
    void OpenLink(const std::string& url);

    bool is_video = false;
    Platform::Ref<Platform::RawImage> game_image_container;  // each surface carries a Button
    Platform::Ref<Platform::RawImage> game_video_container;
    Platform::Ref<Platform::Text> game_name_text;
    Platform::Ref<Platform::Text> description_text;  // optional
    Platform::Ref<Platform::VideoPlayer> video;
    std::string link_prefix = kDefaultStorePrefix;  // a setting
    std::string curr_game_link;
};
