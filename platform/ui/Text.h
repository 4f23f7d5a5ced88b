#pragma once
// Text: a string drawn in the element's rect. The renderer lays out the glyphs (font atlas, wrapping);
// this holds what it needs: the UTF-8 string, size in canvas units, colour, alignment within the rect,
// style and line spacing (a multiple of the font's line height). The default colour is the dark grey
// of new labels.
#include <string>

#include "platform/ui/Graphic.h"

namespace Platform {

enum class TextAnchor {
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
enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

class Text : public Graphic {
  public:
    Text() { _color = Color(0.19607843f, 0.19607843f, 0.19607843f, 1.0f); }

    [[nodiscard]] const std::string& text() const { return _text; }
    void SetText(std::string s) { _text = std::move(s); }

    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    FontStyle fontStyle = FontStyle::Normal;
    float lineSpacing = 1.0f;
    // Grow to a single line instead of wrapping inside the rect's width.
    bool horizontalOverflow = false;
    // Markup such as <b>, <i>, <color=#rrggbb> and <size=n> styles the text instead of showing;
    // on by default, as on new labels. Off shows the string exactly as written.
    bool supportRichText = true;

  private:
    std::string _text;
};

}  // namespace Platform
