#pragma once
// TextMesh: a line (or lines, split at '\n') of text drawn in the world, in the object's XY plane
// facing -Z. Each line is characterSize x fontSize / 10 local units tall (font size 0 means the
// default, 13), and the block of lines is placed around the object's origin by `anchor`. With
// `faceCamera` the text is drawn turned as the main camera is (in a plane parallel to the screen), so
// that every such label reads upright and unslanted wherever it stands in the picture.
#include <string>

#include "platform/core/Color.h"
#include "platform/render/Renderer.h"

namespace Platform {

class TextMesh final : public Renderer {
  public:
    enum class Anchor {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight
    };
    enum class Alignment { Left, Center, Right };

    TextMesh() : Renderer(RendererKind::Text) {}

    [[nodiscard]] const std::string& text() const { return _text; }
    void SetText(std::string t) { _text = std::move(t); }
    [[nodiscard]] Color color() const { return _color; }
    void SetColor(Color c) { _color = c; }
    // Pixels of the font's glyph atlas; 0 means the default (13).
    int fontSize = 0;
    // World size of one line at font size 10, in local units; default 1.
    float characterSize = 1.0f;
    // Distance between lines, in line heights; default 1.
    float lineSpacing = 1.0f;
    Anchor anchor = Anchor::UpperLeft;
    Alignment alignment = Alignment::Left;
    // Drawn turned as the main camera is instead of by the object's rotation (position and scale stay
    // the object's); default off: the text lies in its object's plane.
    bool faceCamera = false;

    // Height of one line in local units.
    [[nodiscard]] float lineHeight() const;
    [[nodiscard]] int lineCount() const;

  private:
    std::string _text;
    Color _color = Color::white();
};

}  // namespace Platform
