#pragma once
// DrawList2D: flat interface geometry for one canvas, as plain data. Coordinates are pixels with the
// origin at the bottom left (overlay canvases) or canvas units in the canvas's own plane (world-space
// canvases, placed by a model matrix). Commands draw in the order they were added, later on top.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Vector2.h"
#include "platform/gfx/GpuResource.h"

namespace Platform::Gfx {

struct Rect2D {
    float x = 0.0f;  // left
    float y = 0.0f;  // bottom
    float width = 0.0f;
    float height = 0.0f;

    [[nodiscard]] float xMax() const { return x + width; }
    [[nodiscard]] float yMax() const { return y + height; }
    [[nodiscard]] bool Contains(Vector2 p) const {
        return p.x >= x && p.x < xMax() && p.y >= y && p.y < yMax();
    }
};

// How a filled image is cut; values and origins match the engine's Image.fillMethod / fillOrigin.
enum class FillMethod : std::uint8_t {
    Horizontal = 0,
    Vertical = 1,
    Radial90 = 2,
    Radial180 = 3,
    Radial360 = 4
};
// Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
// Radial90: 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right.
// Radial180: 0 bottom, 1 left, 2 top, 3 right. Radial360: 0 bottom, 1 right, 2 top, 3 left.
struct Fill {
    bool enabled = false;  // false: the whole quad (a "simple" image)
    FillMethod method = FillMethod::Horizontal;
    int origin = 0;
    float amount = 1.0f;  // 0 to 1, clamped when drawn
    bool clockwise = true;
};

// Where text sits in its rectangle.
enum class TextAnchor : std::uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

struct QuadCommand {
    Rect2D rect;
    Color color = Color::white();
    TextureHandle texture;              // null: plain colour
    Rect2D uv{0.0f, 0.0f, 1.0f, 1.0f};  // part of the texture, 0 to 1
    float cornerRadius = 0.0f;          // pixels; clamped to half the shorter side
    Fill fill;
};

struct TextCommand {
    std::string text;  // UTF-8; '\n' breaks lines
    Rect2D rect;
    float fontSize = 14.0f;  // pixel height of a line of the font
    Color color = Color::black();
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;  // break lines at spaces to fit the rectangle's width
};

class DrawList2D {
  public:
    void AddQuad(const QuadCommand& quad);
    void AddRect(Rect2D rect, Color color, float cornerRadius = 0.0f);
    void AddImage(Rect2D rect, TextureHandle texture, Color tint = Color::white(), Fill fill = {});
    // A text command with `text` and every other field from `style` (its own text is ignored). The
    // string goes into storage the list keeps across Clear, so a frame's texts allocate nothing once
    // the list is warm.
    void AddText(std::string_view text, const TextCommand& style);
    void AddText(const TextCommand& text) { AddText(text.text, text); }
    // Empties the list; the text storage stays for the next frame.
    void Clear();

    struct Command {
        enum class Kind : std::uint8_t { Quad, Text } kind;
        std::uint32_t index;  // into quads() or texts()
    };
    [[nodiscard]] const std::vector<Command>& commands() const { return _commands; }
    [[nodiscard]] const std::vector<QuadCommand>& quads() const { return _quads; }
    [[nodiscard]] std::span<const TextCommand> texts() const { return {_texts.data(), _textCount}; }
    [[nodiscard]] bool empty() const { return _commands.empty(); }

  private:
    std::vector<Command> _commands;
    std::vector<QuadCommand> _quads;
    std::vector<TextCommand> _texts;  // the first _textCount are this frame's; the rest keep storage
    std::size_t _textCount = 0;
};

}  // namespace Platform::Gfx
