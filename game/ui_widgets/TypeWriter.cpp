/*
 * Types a line through a coroutine that appends one character per step to the label. Start and
 * SkipToEnd share _begun and _before: whichever comes first records the label's text, which the
 * skip needs to rebuild the full line.
 */
#include "game/ui_widgets/TypeWriter.h"

#include <cstddef>
#include <string_view>

#include "platform/ui/Text.h"

using namespace Platform;

namespace {

// Bytes of the UTF-8 character that starts at `at`; a stray or cut-off byte counts as one character.
std::size_t CharLength(std::string_view s, std::size_t at) {
    // For the two bytes C3 A9 the lead gives length 2, and A9 passes the continuation test below.
    // A continuation byte met as a lead matches no branch and stays at 1.
    const auto lead = static_cast<unsigned char>(s[at]);
    std::size_t n = 1;
    if (lead >= 0xF0 && lead < 0xF8) {
        n = 4;
    } else if (lead >= 0xE0) {
        n = lead < 0xF0 ? 3 : 1;
    } else if (lead >= 0xC0) {
        n = 2;
    }
    if (at + n > s.size()) return 1;
    for (std::size_t i = 1; i < n; ++i) {
        if ((static_cast<unsigned char>(s[at + i]) & 0xC0) != 0x80) return 1;
    }
    return n;
}

int CharCount(std::string_view s) {
    int count = 0;
    for (std::size_t at = 0; at < s.size(); at += CharLength(s, at)) ++count;
    return count;
}

}  // namespace

void TypeWriter::Start() {
    if (_begun) return;
    _begun = true;
    if (Text* label = textField.get()) _before = label->text();
    _typing = StartCoroutine(TypeText());
}

Routine TypeWriter::TypeText() {
    // A private copy keeps the byte offset valid if text is changed during typing.
    const std::string line = text;  // the text as it was when typing began
    for (std::size_t at = 0; at < line.size();) {
        if (isPaused) co_await WaitWhile{[this] { return isPaused; }};
        Text* label = textField.get();
        if (!label) co_return;
        const std::size_t n = CharLength(line, at);
        label->SetText(label->text() + line.substr(at, n));
        at += n;
        if (useUnscaledTime) {
            co_await WaitForSecondsRealtime{typeCharInterval};
        } else {
            co_await WaitForSeconds{typeCharInterval};
        }
    }
}

void TypeWriter::SkipToEnd() {
    if (!_begun) {
        _begun = true;
        if (Text* label = textField.get()) _before = label->text();
    }
    currentIndex = CharCount(text) - 1;
    // Replaces the label's content instead of appending, so characters already typed don't appear
    // twice.
    if (Text* label = textField.get()) label->SetText(_before + text);
    if (_typing.IsRunning()) StopCoroutine(_typing);
}
