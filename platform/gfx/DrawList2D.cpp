/*
 * Records quads and texts in separate arrays, while a command list holds a kind and an index for
 * each, preserving draw order across both. Rectangles and images both become quads through
 * AddQuad. Clear resets only the count of texts, so AddText can refill old slots.
 */
#include "platform/gfx/DrawList2D.h"

#include <utility>

namespace Platform::Gfx {

void DrawList2D::AddQuad(const QuadCommand& quad) {
    // The index is taken before the push, so it names the slot the quad will fill.
    _commands.push_back({Command::Kind::Quad, static_cast<std::uint32_t>(_quads.size())});
    _quads.push_back(quad);
}

void DrawList2D::AddRect(Rect2D rect, Color color, float cornerRadius) {
    QuadCommand q;
    q.rect = rect;
    q.color = color;
    q.cornerRadius = cornerRadius;
    AddQuad(q);
}

void DrawList2D::AddImage(Rect2D rect, TextureHandle texture, Color tint, Fill fill) {
    QuadCommand q;
    q.rect = rect;
    q.color = tint;
    q.texture = std::move(texture);
    q.fill = fill;
    AddQuad(q);
}

void DrawList2D::AddText(std::string_view text, const TextCommand& style) {
    if (_textCount == _texts.size()) _texts.emplace_back();
    TextCommand& t = _texts[_textCount];
    t.text.assign(text);  // reuses the slot's capacity from earlier frames
    // A reused slot still holds an earlier frame's values, so each field must be overwritten.
    t.rect = style.rect;
    t.fontSize = style.fontSize;
    t.color = style.color;
    t.alignment = style.alignment;
    t.wrap = style.wrap;
    _commands.push_back({Command::Kind::Text, static_cast<std::uint32_t>(_textCount)});
    ++_textCount;
}

void DrawList2D::Clear() {
    _commands.clear();
    _quads.clear();
    _textCount = 0;
}

}  // namespace Platform::Gfx
