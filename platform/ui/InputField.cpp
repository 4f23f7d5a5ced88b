// Sections: UTF-8 helpers; text and display; focus; editing.
#include "platform/ui/InputField.h"

#include <cmath>
#include <vector>

#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"

namespace Platform {

// ---- UTF-8 helpers ----

namespace {

std::vector<char32_t> Decode(const std::string& s) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the sequence length; 0 marks a byte that cannot start a
        // character.
        int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + static_cast<std::size_t>(len) > s.size()) {
            ++i;  // a stray or truncated byte is dropped
            continue;
        }
        // The mask strips the length bits from the lead byte, then each following byte adds six
        // bits. C3 A9 gives 3, then 3 * 64 + 41 = 233, which is U+00E9.
        char32_t c = len == 1 ? b : b & (0x7F >> len);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            const auto cb = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((cb & 0xC0) != 0x80) ok = false;
            c = (c << 6) | (cb & 0x3F);
        }
        // After a bad continuation only the lead byte is skipped, so C3 41 loses the C3 but keeps
        // the "A".
        i += ok ? static_cast<std::size_t>(len) : 1;
        if (ok) out.push_back(c);
    }
    return out;
}

// The reverse of Decode: edits work on code points and are written back through here.
std::string Encode(const std::vector<char32_t>& cs) {
    std::string out;
    for (char32_t c : cs) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

bool IsDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}
bool IsAsciiLetter(char32_t c) {
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
}

}  // namespace

// ---- text and display ----

bool InputField::Accepts(char32_t c, int at) const {
    if (c < 0x20 && !(c == U'\n' && lineType == LineType::MultiLineNewline)) return false;
    if (c == 0x7F) return false;
    const auto cs = Decode(_text);
    switch (contentType) {
        case ContentType::IntegerNumber:
            // A minus is taken only at the front and only once, so "-5" cannot become "--5".
            return IsDigit(c) || (c == U'-' && at == 0 && (cs.empty() || cs[0] != U'-'));
        case ContentType::DecimalNumber: {
            if (IsDigit(c)) return true;
            if (c == U'-') return at == 0 && (cs.empty() || cs[0] != U'-');
            // Point and comma count as the same separator: "1.5" refuses a further comma.
            if (c == U'.' || c == U',') {
                for (char32_t e : cs)
                    if (e == U'.' || e == U',') return false;
                return true;
            }
            return false;
        }
        case ContentType::Alphanumeric:
            return IsDigit(c) || IsAsciiLetter(c);
        default:
            return true;
    }
}

std::string InputField::Filter(const std::string& value) const {
    // Built up character by character so that the same rules apply as for typing.
    InputField probe;
    // These are the settings that Insert and Accepts read. The probe's caret follows each
    // insertion, so the text is built by appending: an IntegerNumber field with limit 3 turns
    // "1a234" into "123".
    probe.contentType = contentType;
    probe.lineType = lineType;
    probe.characterLimit = characterLimit;
    for (char32_t c : Decode(value)) {
        if (c == U'\n' && lineType != LineType::MultiLineNewline) continue;
        probe.Insert(c);
    }
    return probe._text;
}

void InputField::SetTextWithoutNotify(const std::string& value) {
    _text = Filter(value);
    // The new text may be shorter: a caret at 5 moves to 3 when three characters remain.
    _caret = std::min(_caret, static_cast<int>(Decode(_text).size()));
    UpdateLabel();
}

void InputField::SetText(const std::string& value) {
    const std::string before = _text;
    SetTextWithoutNotify(value);
    // Compares the filtered result, so setting "12a" on an integer field that holds "12" raises
    // nothing.
    if (_text != before) onValueChanged.Invoke(_text);
}

void InputField::SetTextComponent(Text* t) {
    _textComponent = t;
    // What the player types shows as typed: "<b>" is three characters, not markup.
    if (t) t->supportRichText = false;
    UpdateLabel();
}

void InputField::SetPlaceholder(Graphic* g) {
    _placeholder = g;
    UpdateLabel();
}

void InputField::UpdateLabel() {
    if (Text* t = _textComponent.get()) {
        if (contentType == ContentType::Password) {
            // One mask character per code point, not per byte; _text itself keeps the real
            // password.
            const auto n = Decode(_text).size();
            t->SetText(Encode(std::vector<char32_t>(n, static_cast<char32_t>(asteriskChar))));
        } else {
            t->SetText(_text);
        }
    }
    if (Graphic* p = _placeholder.get()) p->SetEnabled(_text.empty());
}

void InputField::SetCaretPosition(int index) {
    _caret = std::clamp(index, 0, static_cast<int>(Decode(_text).size()));
}

bool InputField::caretVisible() const {
    if (!_focused) return false;
    // A rate of zero or less shows a steady caret and avoids the division below.
    if (caretBlinkRate <= 0.0f) return true;
    const float period = 1.0f / caretBlinkRate;
    // Measured from the start of focus, so the caret starts visible: at rate 0.85 the period is
    // about 1.18 s, with the first 0.59 s shown.
    return std::fmod(Time::unscaledTime() - _focusTime, period) < period * 0.5f;
}

// ---- focus ----

void InputField::OnEnable() {
    Selectable::OnEnable();
    // Fields such as contentType are assigned directly and do not refresh the label themselves.
    UpdateLabel();
}

void InputField::OnDisable() {
    // Disabling counts as the end of the edit, so onEndEdit is raised before the base class shuts
    // down.
    if (_focused) DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::ActivateInputField() {
    if (_focused || !isActiveAndEnabled() || !IsInteractable()) return;
    // Set before the selection changes below, so an OnSelect that arrives from it returns at the
    // guard above.
    _focused = true;
    _originalText = _text;
    _caret = static_cast<int>(Decode(_text).size());
    _focusTime = Time::unscaledTime();
    // Needed when code activates the field directly; a call from OnSelect finds it already
    // selected.
    if (Engine::HasCurrent() && EventSystem::current().currentSelectedGameObject() != &gameObject()) {
        EventSystem::current().SetSelectedGameObject(&gameObject());
    }
}

void InputField::DeactivateInputField() {
    if (!_focused) return;
    // Cleared before the event, so a listener or a later OnDeselect that calls this again returns
    // early and onEndEdit is raised once per focus.
    _focused = false;
    onEndEdit.Invoke(_text);
}

void InputField::OnSelect(BaseEventData& eventData) {
    Selectable::OnSelect(eventData);
    ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& eventData) {
    DeactivateInputField();
    Selectable::OnDeselect(eventData);
}

void InputField::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) return;
    // Brings focus back to a field that stayed selected after its edit had ended, where no new
    // OnSelect would come.
    ActivateInputField();
}

// ---- editing ----

bool InputField::Insert(char32_t c) {
    auto cs = Decode(_text);
    // Refusals leave text and caret untouched and return false, which lets callers skip Changed.
    // No event is raised here, as Filter also uses this method.
    if (characterLimit > 0 && static_cast<int>(cs.size()) >= characterLimit) return false;
    _caret = std::clamp(_caret, 0, static_cast<int>(cs.size()));
    if (!Accepts(c, _caret)) return false;
    // With "ac" and the caret at 1, inserting "b" gives "abc" and caret 2.
    cs.insert(cs.begin() + _caret, c);
    ++_caret;
    _text = Encode(cs);
    return true;
}

void InputField::Backspace() {
    auto cs = Decode(_text);
    if (_caret <= 0 || cs.empty()) return;
    // The caret sits between characters, so the one before it goes: "abc" with caret 2 becomes
    // "ac" with caret 1.
    cs.erase(cs.begin() + (_caret - 1));
    --_caret;
    _text = Encode(cs);
}

void InputField::DeleteForward() {
    auto cs = Decode(_text);
    if (_caret >= static_cast<int>(cs.size())) return;
    // Removes the character after the caret, which stays put: "abc" with caret 1 becomes "ac".
    cs.erase(cs.begin() + _caret);
    _text = Encode(cs);
}

void InputField::Changed() {
    // Refreshed first, so listeners find the label in step with the text.
    UpdateLabel();
    onValueChanged.Invoke(_text);
}

void InputField::OnUpdateSelected(BaseEventData& eventData) {
    if (!_focused) return;
    eventData.Use();
    // Listeners called below may destroy this field; the loop checks this reference before it
    // touches members again.
    const Ref<InputField> self(this);
    if (Input::GetKeyDown(KeyCode::Escape)) {
        // Must be compared before the restore, or the change could not be seen. Escape also
        // discards whatever else was typed in this frame.
        const bool changed = _text != _originalText;
        _text = _originalText;
        _caret = static_cast<int>(Decode(_text).size());
        if (changed) Changed();
        if (Engine::HasCurrent()) EventSystem::current().SetSelectedGameObject(nullptr);
        // Does nothing if the deselection already ended the edit; otherwise it ends here, and
        // onEndEdit receives the restored text.
        DeactivateInputField();
        return;
    }
    // Keys and text in the order they came, so "a, Left, b" typed within one frame reads "ba".
    for (const TextEdit& edit : Input::textEdits()) {
        // An earlier edit may have ended the focus, in which case the rest of the frame's input is
        // dropped.
        if (!self || !_focused) return;
        if (edit.key != KeyCode::None) {
            // Counted anew for each edit, since the ones before it may have changed the text.
            const int length = static_cast<int>(Decode(_text).size());
            switch (edit.key) {
                case KeyCode::LeftArrow:
                    _caret = std::max(0, _caret - 1);
                    break;
                case KeyCode::RightArrow:
                    _caret = std::min(length, _caret + 1);
                    break;
                case KeyCode::Home:
                    _caret = 0;
                    break;
                case KeyCode::End:
                    _caret = length;
                    break;
                case KeyCode::Delete:
                    // Checked here so that onValueChanged is not raised when nothing is removed. A
                    // read-only field still lets the caret move.
                    if (!readOnly && _caret < length) {
                        DeleteForward();
                        Changed();
                    }
                    break;
                default:
                    break;
            }
            continue;
        }
        for (char32_t c : Decode(edit.text)) {
            if (!self || !_focused) return;
            if (c == U'\b') {
                // Backspace arrives as a character in the text, unlike Delete, which arrives as a
                // key.
                if (readOnly || _caret == 0) continue;
                Backspace();
                Changed();
            } else if (c == U'\n' || c == U'\r') {
                // Both return characters are stored as a newline in this mode; the other two line
                // types submit, even when read-only.
                if (lineType == LineType::MultiLineNewline) {
                    if (!readOnly && Insert(U'\n')) Changed();
                    continue;
                }
                onSubmit.Invoke(_text);
                if (!self) return;
                // An onSubmit listener may have moved the selection, say to the next field, and
                // that choice must not be cleared.
                if (Engine::HasCurrent() &&
                    EventSystem::current().currentSelectedGameObject() == &gameObject()) {
                    EventSystem::current().SetSelectedGameObject(nullptr);  // ends the edit (onEndEdit)
                }
                DeactivateInputField();
                // Characters after the Return are dropped: "ok", Return, "x" in one frame leaves
                // "ok".
                return;
            } else if (!readOnly && Insert(c)) {
                Changed();
            }
        }
    }
}

}  // namespace Platform
