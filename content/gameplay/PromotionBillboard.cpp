// The promotion billboard. Sections: the board's own picture; waiting for a link; the board.
#include "content/gameplay/PromotionBillboard.h"

#include <algorithm>
#include <cmath>

#include "content/art/Models.h"
#include "content/art/Palette.h"
#include "content/gameplay/GameplayParts.h"
#include "game/ads/LoadPromotionOnline.h"
#include "game/ads/RemoteConfigHandler.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/files/File.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/SpriteShapes.h"
#include "platform/ui/Texture2D.h"

namespace Content::Gameplay {

using namespace Platform;
namespace Palette = Art::Palette;

// ---- the board's own picture ----

namespace {

// 216 by 384 is 9:16, the same shape as the 1.8 by 3.2 quad on the board, so the picture is not
// stretched.
constexpr int kPictureWidth = 216;
constexpr int kPictureHeight = 384;

// Straight-line blend: t = 0 gives a, t = 1 gives b and 0.25 lies a quarter of the way to b. The
// result is opaque whatever the inputs' alpha.
Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.0f};
}

// Lays a white-on-clear shape, tinted, with its bottom-left corner at (x, y).
void Stamp(Texture2D& into, const Texture2D& shape, int x, int y, Color tint) {
    // Positions are not clipped here, so callers choose places that fit: the big star, 132 across
    // at (42, 226), ends at 174 and 358 in a picture of 216 by 384.
    for (int sy = 0; sy < shape.height(); ++sy) {
        for (int sx = 0; sx < shape.width(); ++sx) {
            // The shape gives only coverage and the tint gives the colour. Half-covered edge
            // pixels are mixed with what is already painted, which keeps the outline smooth.
            const float a = shape.GetPixel(sx, sy).a * tint.a;
            if (a <= 0.0f) continue;
            const int px = x + sx, py = y + sy;
            into.SetPixel(px, py, Mix(into.GetPixel(px, py), tint, a));
        }
    }
}

// Fills from (x0, y0) up to but not including (x1, y1), cut to the texture's edges; an empty or
// reversed range paints nothing.
void Box(Texture2D& into, int x0, int y0, int x1, int y1, Color c) {
    for (int y = std::max(y0, 0); y < std::min(y1, into.height()); ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, into.width()); ++x) into.SetPixel(x, y, c);
}

}  // namespace

// Paints from back to front, each layer over the last: gradient, film strips, stars, bucket,
// popcorn. Rows count from the bottom, so y = 0 takes the darker colour.
std::shared_ptr<Texture2D> HousePromotionPicture() {
    auto picture = Texture2D::Create(kPictureWidth, kPictureHeight, "House Promotion");
    Texture2D& t = *picture;
    const Color top = Color::FromBytes(70, 34, 120), bottom = Color::FromBytes(18, 16, 42);
    for (int y = 0; y < kPictureHeight; ++y) {
        // Dividing by the height less one lets the last row, 383, reach exactly 1 and so the full
        // top colour.
        const Color row = Mix(bottom, top, static_cast<float>(y) / (kPictureHeight - 1));
        for (int x = 0; x < kPictureWidth; ++x) t.SetPixel(x, y, row);
    }
    // A film strip down each side.
    const Color strip = Color::FromBytes(14, 12, 16), hole = Color::FromBytes(236, 230, 214);
    for (int side = 0; side < 2; ++side) {
        const int x0 = side == 0 ? 0 : kPictureWidth - 20;
        Box(t, x0, 0, x0 + 20, kPictureHeight, strip);
        // Holes 8 wide and 11 high, one every 24 rows; the last starts at 366 and ends below 377,
        // inside the strip.
        for (int y = 6; y < kPictureHeight; y += 24) Box(t, x0 + 6, y, x0 + 14, y + 11, hole);
    }
    // A gold star over a striped popcorn bucket, with popcorn spilling over its rim.
    Stamp(t, *SpriteShapes::Icon(IconShape::Star, 132)->texture(), 42, 226, Palette::kGold);
    for (const auto& [x, y] : {std::pair{44, 300}, std::pair{150, 250}})
        Stamp(t, *SpriteShapes::Icon(IconShape::Star, 26)->texture(), x, y, Palette::kPopcorn);
    const int rimY = 176, baseY = 48;
    for (int y = baseY; y < rimY; ++y) {
        // The bucket widens upwards around the centre column 108: half its width is 42 at the base
        // and just under 60 at the rim.
        const float half = 42.0f + 18.0f * static_cast<float>(y - baseY) / (rimY - baseY);
        // Stripes are counted from column 48, the leftmost the bucket reaches, so the division
        // never sees a negative number. Columns 48 to 62 are red carpet colour, 63 to 77 screen
        // colour, and so on, upright while the sides slant.
        for (int x = static_cast<int>(std::lround(108 - half)); x < static_cast<int>(std::lround(108 + half));
             ++x)
            t.SetPixel(x, y, ((x - 48) / 15) % 2 == 0 ? Palette::kCarpet : Palette::kScreen);
    }
    const std::shared_ptr<Texture2D> kernel = SpriteShapes::Circle(30)->texture();
    for (int i = 0; i < 6; ++i) {
        // Kernel centres run from 50 to 150 in steps of 20, less 15 for half a kernel's width. At
        // 30 wide they overlap and leave no gaps along the rim.
        const int x = 50 + 20 * i - 15;
        const int y = rimY - 10 + ((i % 2 == 0) ? 4 : 14);
        Stamp(t, *kernel, x, y, Palette::kPopcorn);
    }
    Stamp(t, *kernel, 93, rimY + 24, Palette::kPopcorn);
    // Pixel writes are gathered first and take effect together here.
    picture->Apply();
    return picture;
}

// ---- waiting for a link ----

void PromotionLink::Start() {
    StartCoroutine(WaitForLink());
}

// Waits as a coroutine, so the game goes on meanwhile. Each early exit leaves the material, and so
// the board's picture, as it is.
Routine PromotionLink::WaitForLink() {
    if (!RemoteConfigHandler::Instance) {
        Debug::LogDebug(
            "Promotion billboard: no remote configuration in this run; the board keeps its picture", this);
        co_return;
    }
    // A handler that disappears also ends the wait; otherwise the coroutine would wait for a
    // setting that can no longer arrive.
    co_await WaitUntil{[] {
        const RemoteConfigHandler* h = RemoteConfigHandler::Instance.get();
        return !h || h->isInitialized;
    }};
    // Fetched again after the wait, since handler and loader may both have gone in the meantime.
    const RemoteConfigHandler* handler = RemoteConfigHandler::Instance.get();
    LoadPromotionOnline* promotion = loader.get();
    if (!handler || !promotion) co_return;
    if (handler->GetLink(promotion->linkNo).empty()) {
        Debug::LogDebug("Promotion billboard: no promotion link; the board keeps its picture", this);
        co_return;
    }
    // The picture of the last download, while this run's comes.
    const std::string saved =
        Path::Combine(Application::persistentDataPath(), LoadPromotionOnline::kFileName);
    if (File::Exists(saved)) promotion->ApplySavedTextureToMaterial(saved);
    // The loader's object is built switched off and turned on only here, after a link is known and
    // the saved picture has been applied, so a new download replaces the old picture and not the
    // reverse.
    promotion->gameObject().SetActive(true);
}

// ---- the board ----

PromotionBillboard BuildPromotionBillboard() {
    PromotionBillboard b;
    b.board = GameObject::Create(kBillboardName);
    b.board->transform().SetPosition(kBillboard);
    b.board->transform().SetRotation(Quaternion::Euler(20, 0, 0));  // leaning back, towards the camera
    Transform* at = &b.board->transform();
    // The frame's near face is at 0.02, just behind the picture at 0, and it shows a border of 0.1
    // on all four sides.
    Art::Models::Part(at, "Frame", PrimitiveType::Cube, {0, 0, 0.06f}, {2.0f, 3.4f, 0.08f},
                      Palette::kScreenFrame);
    Art::Models::Part(at, "Top Trim", PrimitiveType::Cube, {0, 1.72f, 0.02f}, {2.05f, 0.08f, 0.12f},
                      Palette::kGold);
    GameObject* picture = Art::Models::Part(at, kBillboardPictureName, PrimitiveType::Quad, {0, 0, 0},
                                            {1.8f, 3.2f, 1.0f}, Color::white());
    // The quad and the loader share this one material, so a texture the loader puts on it appears
    // on the board with no further step.
    b.material = Material::Create("Promotion Billboard");
    b.material->SetShader("Unlit/Texture");  // a lit poster in a dim hall
    b.material->SetMainTexture(HousePromotionPicture());
    auto* renderer = picture->GetComponent<MeshRenderer>();
    renderer->SetSharedMaterial(b.material);
    renderer->castShadows = false;

    GameObject* loaderGo = GameObject::Create(kPromotionLoaderName);
    loaderGo->transform().SetParent(at, false);
    // A separate child, because the board itself must stay active to run the waiting coroutine. It
    // is switched off before the loader is added, so the loader cannot start early.
    loaderGo->SetActive(false);
    b.loader = loaderGo->AddComponent<LoadPromotionOnline>();
    b.loader->linkNo = 1;
    b.loader->targetMaterial = b.material;
    b.link = b.board->AddComponent<PromotionLink>();
    b.link->loader = b.loader;
    return b;
}

}  // namespace Content::Gameplay
