#pragma once
// InputField: a one-line (or multi-line) text entry. A press on it selects and focuses it; pressing
// elsewhere ends the edit. While focused it takes the frame's typed text: characters are inserted at
// the caret (characterLimit counts characters, 0 = no limit; contentType filters them), backspace
// and Delete remove, Left / Right / Home / End move the caret, Return submits a single-line field
// (onSubmit, then onEndEdit, and the focus ends), Escape restores the text it had when focus began.
// The text shown goes to textComponent (masked for passwords); the placeholder shows while it is empty.
// Text is UTF-8; the caret counts characters (code points), not bytes. Works at time scale 0.
#include <string>

#include "platform/core/EditorEvent.h"
#include "platform/core/Ref.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace Platform {

enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric, Password };
enum class LineType { SingleLine, MultiLineSubmit, MultiLineNewline };

class InputField : public Selectable, public IUpdateSelectedHandler, public IPointerClickHandler {
  public:
    [[nodiscard]] const std::string& text() const { return _text; }
    // Replaces the text (filtered and limited like typed text); raises onValueChanged when it changed.
    void SetText(const std::string& value);
    // Same without raising onValueChanged.
    void SetTextWithoutNotify(const std::string& value);

    int characterLimit = 0;
    ContentType contentType = ContentType::Standard;
    LineType lineType = LineType::SingleLine;
    bool readOnly = false;
    float caretBlinkRate = 0.85f;  // blinks per second
    char16_t asteriskChar = u'*';

    // The label that shows the text; its rich text is turned off.
    void SetTextComponent(Text* t);
    [[nodiscard]] Text* textComponent() const { return _textComponent.get(); }
    void SetPlaceholder(Graphic* g);
    [[nodiscard]] Graphic* placeholder() const { return _placeholder.get(); }

    EditorEvent<const std::string&> onValueChanged;
    EditorEvent<const std::string&> onEndEdit;
    EditorEvent<const std::string&> onSubmit;

    [[nodiscard]] bool isFocused() const { return _focused; }
    // Caret index in characters, 0 .. character count.
    [[nodiscard]] int caretPosition() const { return _caret; }
    void SetCaretPosition(int index);
    // Whether the caret is in the visible half of its blink (for the renderer).
    [[nodiscard]] bool caretVisible() const;

    void ActivateInputField();
    void DeactivateInputField();

    void OnEnable() override;
    void OnDisable() override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;
    void OnPointerClick(PointerEventData& eventData) override;
    void OnUpdateSelected(BaseEventData& eventData) override;

  private:
    [[nodiscard]] bool Accepts(char32_t c, int atIndex) const;
    bool Insert(char32_t c);
    void Backspace();
    void DeleteForward();
    void Changed();
    void UpdateLabel();
    [[nodiscard]] std::string Filter(const std::string& value) const;

    std::string _text;
    std::string _originalText;
    Ref<Text> _textComponent;
    Ref<Graphic> _placeholder;
    int _caret = 0;
    bool _focused = false;
    float _focusTime = 0.0f;  // unscaled seconds when focus began (the caret blink's phase)
};

}  // namespace Platform
