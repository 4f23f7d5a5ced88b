/*
 * Turns the fetched catalogue into a rotating promotion. Start wires the taps and starts the
 * repeating pick; each pick copies one entry and hands its fields to SetValues, which updates the
 * link, surfaces and texts at once. Media follow separately: a video goes straight to the player,
 * while an image is downloaded in a coroutine and reaches its surface only after decoding.
 */
#include "game/ads/LoadCrosspromo.h"

#include <cctype>

#include "game/ads/RemoteDataHandler.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/services/WebRequest.h"
#include "platform/ui/Button.h"

using namespace Platform;

namespace {
std::string Lower(std::string s) {
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which a plain char can hold for non-ASCII bytes.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}
void ReplaceAll(std::string& s, const std::string& from, const std::string& to) {
    // The search resumes after the inserted text, so a replacement that contained the searched
    // text would not be matched again.
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
}
}  // namespace

void LoadCrosspromo::Start() {
    for (RawImage* surface : {game_image_container.get(), game_video_container.get()}) {
        if (!surface) continue;
        // The listener reads curr_game_link at the moment of the tap, so this one registration
        // serves every later rotation.
        if (Button* b = surface->GetComponent<Button>())
            b->onClick.AddListener(this, [this] { OpenLink(curr_game_link); });
    }
    SelectRandomPromos();
    InvokeRepeating(
        "SelectRandomPromos", [this] { SelectRandomPromos(); }, kRotationSeconds, kRotationSeconds);
}

void LoadCrosspromo::SelectRandomPromos() {
    RemoteDataHandler* catalogue = RemoteDataHandler::instance.get();
    if (!catalogue || catalogue->games.empty()) return;
    const std::string flag = Lower(catalogue->isVideoPromo);
    // Tested before is_video is assigned, so an unusable flag leaves the mode of the current
    // promotion untouched.
    if (flag != "true" && flag != "false") return;
    is_video = flag == "true";
    const int index = Random::Range(0, static_cast<int>(catalogue->games.size()));
    const CrosspromoSettings game = catalogue->games[static_cast<std::size_t>(index)];
    SetValues(game.game_img, game.game_video, game.game_name, game.description, game.game_id);
}

void LoadCrosspromo::SetValues(const std::string& imgUrl, const std::string& videoUrl,
                               const std::string& name, const std::string& desc, const std::string& id) {
    // Set before any loading starts, so a tap already leads to the new game while its image is
    // still downloading.
    curr_game_link = link_prefix + id;
    if (is_video) {
        if (!videoUrl.empty()) LoadVideo(ConvURL(videoUrl));
    } else if (!imgUrl.empty()) {
        StartCoroutine(LoadImage(ConvURL(imgUrl)));
    }
    if (RawImage* v = game_video_container.get()) v->gameObject().SetActive(is_video);
    if (RawImage* i = game_image_container.get()) i->gameObject().SetActive(!is_video);
    if (Text* t = game_name_text.get()) t->SetText(name);
    if (Text* t = description_text.get()) t->SetText(desc);
}

std::string LoadCrosspromo::ConvURL(std::string url) {
    ReplaceAll(url, "dl=0", "dl=1");
    ReplaceAll(url, "www", "dl");
    return url;
}

void LoadCrosspromo::LoadVideo(const std::string& videoUrl) {
    VideoPlayer* player = video.get();
    if (!player) return;
    player->SetUrl(videoUrl);
    player->Play();
}

// The address is taken by value because the caller passes a temporary; a reference would dangle
// once the coroutine suspends at the download.
Routine LoadCrosspromo::LoadImage(std::string imageUrl) {
    auto request = WebRequest::Get(imageUrl);
    co_await request->SendWebRequest();
    if (request->result() != WebRequestResult::Success) {
        Debug::LogError("Error loading image: " + request->error(), this);
        co_return;
    }
    auto texture = Texture2D::Create(2, 2, "Promotion " + imageUrl);
    const std::string& body = request->text();
    if (!texture->LoadImage({reinterpret_cast<const std::uint8_t*>(body.data()), body.size()})) {
        Debug::LogError("Error loading image: the answer from " + imageUrl + " is not an image", this);
        co_return;
    }
    if (RawImage* surface = game_image_container.get()) surface->SetTexture(std::move(texture));
}

void LoadCrosspromo::OpenLink(const std::string& url) {
    (void)Application::OpenURL(url);
}
