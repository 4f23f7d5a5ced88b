// cinema-icon: draws the application icon with the game's own renderer (SDL's offscreen driver and
// Mesa, no display needed) and writes it in every size the desktop asks for:
//
//   cinema-icon OUTPUT_FOLDER [SIZE...]     (sizes default to 16 24 32 48 64 128 256 512)
//
// writes OUTPUT_FOLDER/<N>x<N>/apps/cinema.png, the layout of an icon theme. The stage (models,
// camera, light, background) is content's (content/icon); this tool renders it once at kRenderSize
// pixels, shrinks the picture to each size by averaging the pixels each target pixel covers, and cuts
// it into a rounded tile with soft (anti-aliased) edges. Exit status 1 when no picture can be made or
// written, 2 for a bad command line.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "content/icon/IconStage.h"
#include "platform/backend/Backend.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/Screen.h"
#include "platform/gfx/FrameCollector.h"
#include "platform/gfx/Image.h"
#include "platform/present/ScenePresenter.h"

namespace {

using namespace Platform;

constexpr int kRenderSize = 1024;  // pixels; every icon size is shrunk from this picture
constexpr int kDefaultSizes[] = {16, 24, 32, 48, 64, 128, 256, 512};

Gfx::Image Render() {
    Engine engine;
    Screen::SetSize(kRenderSize, kRenderSize);
    (void)Content::Icon::Build();
    engine.Step(1.0f / 64.0f);  // Awake, Start: the camera and the light take their places

    std::unique_ptr<Backend> offscreen = CreateBackend(BackendKind::Offscreen);
    BackendOptions options;
    options.width = kRenderSize;
    options.height = kRenderSize;
    options.highDpi = false;
    if (!offscreen->Init(options)) {
        Debug::LogError("cinema-icon: no OpenGL context (" + offscreen->initError() + ")");
        return {};
    }
    (void)engine.System<Present::ScenePresenter>();
    auto& collector = engine.System<Gfx::FrameCollector>();
    collector.Collect();
    offscreen->Render(collector.frame());
    Gfx::Image image = offscreen->CaptureFrame();
    offscreen->Shutdown();
    engine.Shutdown();
    return image;
}

// How much of the span [a, b) falls in source pixel column (or row) i: its overlap with [i, i + 1).
float Overlap(int i, float a, float b) {
    return std::max(0.0f, std::min(b, static_cast<float>(i + 1)) - std::max(a, static_cast<float>(i)));
}

// Area-average shrink of an opaque picture to size x size.
Gfx::Image Shrink(const Gfx::Image& source, int size) {
    Gfx::Image out;
    out.width = size;
    out.height = size;
    out.rgba.assign(static_cast<std::size_t>(size) * size * 4, 0);
    const float sx = static_cast<float>(source.width) / static_cast<float>(size);
    const float sy = static_cast<float>(source.height) / static_cast<float>(size);
    for (int y = 0; y < size; ++y) {
        const float y0 = static_cast<float>(y) * sy, y1 = y0 + sy;
        for (int x = 0; x < size; ++x) {
            const float x0 = static_cast<float>(x) * sx, x1 = x0 + sx;
            float sum[3] = {0, 0, 0};
            float weight = 0;
            for (int j = static_cast<int>(y0); j < std::min(source.height, static_cast<int>(std::ceil(y1)));
                 ++j) {
                const float wy = Overlap(j, y0, y1);
                for (int i = static_cast<int>(x0);
                     i < std::min(source.width, static_cast<int>(std::ceil(x1))); ++i) {
                    const float w = wy * Overlap(i, x0, x1);
                    const Gfx::Pixel p = source.At(i, j);
                    sum[0] += w * p.r;
                    sum[1] += w * p.g;
                    sum[2] += w * p.b;
                    weight += w;
                }
            }
            std::uint8_t* d = &out.rgba[(static_cast<std::size_t>(y) * size + x) * 4];
            for (int c = 0; c < 3; ++c) d[c] = static_cast<std::uint8_t>(std::lround(sum[c] / weight));
            d[3] = 255;
        }
    }
    return out;
}

// Cuts the picture into the rounded tile: alpha is how much of each pixel the tile covers, from the
// distance of the pixel's centre to the tile's edge (a one-pixel soft edge).
void CutTile(Gfx::Image& image) {
    const float size = static_cast<float>(image.width);
    const float margin = Content::Icon::kMargin * size;
    const float radius = Content::Icon::kCornerRadius * size;
    const float half = size * 0.5f - margin;  // half the tile's side
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const float px = std::fabs(static_cast<float>(x) + 0.5f - size * 0.5f);
            const float py = std::fabs(static_cast<float>(y) + 0.5f - size * 0.5f);
            const float qx = px - (half - radius), qy = py - (half - radius);
            const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
            const float distance = outside + std::min(std::max(qx, qy), 0.0f) - radius;  // < 0 inside
            const float coverage = std::clamp(0.5f - distance, 0.0f, 1.0f);
            image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4 + 3] =
                static_cast<std::uint8_t>(std::lround(coverage * 255.0f));
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: cinema-icon OUTPUT_FOLDER [SIZE...]\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::vector<int> sizes;
    for (int i = 2; i < argc; ++i) {
        char* end = nullptr;
        const long n = std::strtol(argv[i], &end, 10);
        if (end == argv[i] || *end != '\0' || n < 1 || n > kRenderSize) {
            std::fprintf(stderr, "cinema-icon: a size is a whole number from 1 to %d, not '%s'\n",
                         kRenderSize, argv[i]);
            return 2;
        }
        sizes.push_back(static_cast<int>(n));
    }
    if (sizes.empty()) sizes.assign(std::begin(kDefaultSizes), std::end(kDefaultSizes));

    const Gfx::Image picture = Render();
    if (picture.width != kRenderSize || picture.height != kRenderSize) {
        std::fprintf(stderr, "cinema-icon: the renderer gave no %dx%d picture\n", kRenderSize, kRenderSize);
        return 1;
    }
    for (int size : sizes) {
        Gfx::Image icon = Shrink(picture, size);
        CutTile(icon);
        const std::filesystem::path dir =
            folder / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        if (ec || !Gfx::WritePng(icon, (dir / "cinema.png").string())) {
            std::fprintf(stderr, "cinema-icon: cannot write %s\n", (dir / "cinema.png").c_str());
            return 1;
        }
    }
    return 0;
}
