/*
 * Drives an InputField through scripted clicks, letters and keys, and checks its text, caret,
 * focus and events. A click focuses the field, later records edit at the caret, and Return, Escape
 * or a press elsewhere ends the edit. Wait separates frames, so the number of steps in a test has
 * to cover the frames it queued. Several tests stop between steps to look at a state that the next
 * record changes.
 */
#include "platform/ui/InputField.h"

#include <algorithm>
#include <functional>

#include "UIFixture.h"
#include "platform/core/Time.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UIDrawList.h"

using namespace UITest;

namespace {
// A field 300 x 60 pixels at the screen centre, with its label and placeholder as children. What
// the listeners hear goes into one list, so tests can check the order between different events.
struct InputFieldFixture : UIFixture {
    Image* background = Box("field", {270, 480}, {300, 60});
    InputField* field = background->gameObject().AddComponent<InputField>();
    Text* label = RectTransform::Create("Text", &background->transform())->gameObject().AddComponent<Text>();
    Text* placeholder =
        RectTransform::Create("Placeholder", &background->transform())->gameObject().AddComponent<Text>();
    std::vector<std::string> events;
    InputFieldFixture() {
        // Neither text is a raycast target, so a press inside the field lands on the background,
        // which carries the InputField.
        label->raycastTarget = placeholder->raycastTarget = false;
        field->SetTextComponent(label);
        field->SetPlaceholder(placeholder);
        field->onValueChanged.AddListener([this](const std::string& s) { events.push_back("changed " + s); });
        field->onSubmit.AddListener([this](const std::string& s) { events.push_back("submit " + s); });
        field->onEndEdit.AddListener([this](const std::string& s) { events.push_back("end " + s); });
    }
    // The engine outlives `events` and ends a focused edit when it tears the scene down.
    ~InputFieldFixture() override {
        // The listeners capture this, and the derived members are destroyed before the UIFixture
        // base.
        field->onValueChanged.RemoveAllListeners();
        field->onSubmit.RemoveAllListeners();
        field->onEndEdit.RemoveAllListeners();
    }
};
}  // namespace

using InputFieldEntry = InputFieldFixture;

TEST_F(InputFieldEntry, ClickFocusesTypingEditsAtTheCaretAndReturnSubmits) {
    EXPECT_TRUE(placeholder->enabled());
    script->Click({270, 480}).Wait().Type("Ciema").Wait();
    // Caret back three characters, insert the missing letter; backspace at the end.
    for (int i = 0; i < 3; ++i) script->KeyPress(KeyCode::LeftArrow).Wait();
    // The caret went from 5 back to 2, between "Ci" and "ema", so the letter makes "Cinema".
    script->Type("n").Wait();
    script->KeyPress(KeyCode::End).Wait().Type("s\b").Wait().Type("\n");
    // One step delivers just the click, so focus and selection are checked before any text
    // arrives; the eight steps below play the other eight frames.
    Step();
    EXPECT_TRUE(field->isFocused());
    EXPECT_EQ(EventSystem::current().currentSelectedGameObject(), &field->gameObject());
    Step(8);
    EXPECT_EQ(field->text(), "Cinema");
    EXPECT_EQ(label->text(), "Cinema");
    EXPECT_FALSE(placeholder->enabled());
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(events.back(), "end Cinema");
    // Return reports the submit first and the end of the edit after it.
    EXPECT_EQ(events[events.size() - 2], "submit Cinema");
    EXPECT_EQ(events.front(), "changed C");
    EXPECT_EQ(EventSystem::current().currentSelectedGameObject(), nullptr);
}

// Keys and letters that come within one frame (a fast typist) are applied in the order they came.
TEST_F(InputFieldEntry, KeysAndLettersOfOneFrameApplyInTheOrderTheyCame) {
    script->Click({270, 480}).Wait();
    // Left puts the caret between "a" and "c", so "b" gives "abc", and End puts "d" last. Applying
    // all letters before the keys would give "acbd" instead.
    script->Type("ac").KeyDown(KeyCode::LeftArrow).Type("b").KeyDown(KeyCode::End).Type("d").Wait();
    script->KeyUp(KeyCode::LeftArrow).KeyUp(KeyCode::End).Wait();
    // Home and Delete take the "a" before "A" is typed in its place: "abcd", "bcd", "Abcd".
    script->KeyDown(KeyCode::Home).KeyDown(KeyCode::Delete).Type("A").Wait();
    Step(6);
    EXPECT_EQ(field->text(), "Abcd");
    EXPECT_TRUE(field->isFocused());
    // Held keys repeat: from the end, Left and a repeat put the caret before "c"; Delete and a
    // repeat take "c" and "d".
    script->KeyUp(KeyCode::Home).KeyUp(KeyCode::Delete).Wait().KeyPress(KeyCode::End).Wait();
    // Left is still held when Delete goes down, yet it moves the caret just twice, for its press
    // and its repeat: 4, 3, 2. Moving once more per frame held would make Delete take other
    // letters.
    script->KeyDown(KeyCode::LeftArrow).Wait().Event(InputEvent::KeyRepeat(KeyCode::LeftArrow)).Wait();
    script->KeyDown(KeyCode::Delete).Wait().Event(InputEvent::KeyRepeat(KeyCode::Delete)).Wait();
    Step(10);
    EXPECT_EQ(field->text(), "Ab");
}

TEST_F(InputFieldEntry, LimitAndContentTypeFilterTypedAndSetText) {
    struct Case {
        ContentType type;
        int limit;
        const char* typed;
        const char* expected;
    };
    // A limit of 0 means no limit. A minus is kept at the start alone and a second decimal point
    // is dropped; the first row keeps four characters although they take five bytes.
    const Case cases[] = {
        {ContentType::Standard, 4, "h\xC3\xA9llo", "h\xC3\xA9ll"},  // the limit counts characters
        {ContentType::IntegerNumber, 0, "-1a2-3", "-123"},
        {ContentType::DecimalNumber, 0, "3.1.4", "3.14"},
        {ContentType::Alphanumeric, 0, "a b_9!", "ab9"},
    };
    for (const Case& c : cases) {
        field->contentType = c.type;
        field->characterLimit = c.limit;
        field->SetText("");
        // Three frames: focus, typing, then a press at (10, 10), well outside the field, which
        // spans 120 to 420 across.
        script->Click({270, 480}).Wait().Type(c.typed).Wait().Click({10, 10});
        Step(3);
        EXPECT_EQ(field->text(), c.expected) << c.typed;
        EXPECT_FALSE(field->isFocused()) << "pressing elsewhere ends the edit";
        // Text set from code must pass the same filter and limit as typed text.
        field->SetText(c.typed);
        EXPECT_EQ(field->text(), c.expected) << "SetText " << c.typed;
    }
}

TEST_F(InputFieldEntry, EscapeRestoresTheTextAndPasswordsAreMaskedWorkingAtTimeScaleZero) {
    Time::SetTimeScale(0.0f);
    field->SetText("abc");
    field->contentType = ContentType::Password;
    // Setting the same text again must still refresh the label, now masked for the new content
    // type.
    field->SetText("abc");
    EXPECT_EQ(label->text(), "***");
    script->Click({270, 480}).Wait().Type("de").Wait().KeyPress(KeyCode::Escape);
    // Two steps stop short of the Escape, so the typed text and its mask of one star per character
    // can be seen before the third step undoes them.
    Step(2);
    EXPECT_EQ(field->text(), "abcde");
    EXPECT_EQ(label->text(), "*****");
    Step();
    EXPECT_EQ(field->text(), "abc");
    EXPECT_FALSE(field->isFocused());
    // A cancelled edit still reports its end, with the restored text.
    EXPECT_EQ(events.back(), "end abc");
    // The time scale is static and would carry over into later tests. The checks above are
    // EXPECTs, so a failed one does not skip this line.
    Time::SetTimeScale(1.0f);
}

TEST_F(InputFieldEntry, CaretCountsCharactersOfMultiByteTextAndStopsAtBothEnds) {
    // The characters take two, three, three and four bytes, so a caret counting bytes would soon
    // differ from the table: the first row would read 5, not 2.
    const std::string e = "\xC3\xA9", sun = "\xE6\x97\xA5", euro = "\xE2\x82\xAC", smile = "\xF0\x9F\x98\x80";
    field->SetText(e + sun);
    script->Click({270, 480}).Wait().Type(euro).Wait();  // focus puts the caret at the end
    script->KeyPress(KeyCode::Home).Wait().Type(smile).Wait();
    script->KeyPress(KeyCode::LeftArrow).Wait().KeyPress(KeyCode::LeftArrow).Wait().Type("\b").Wait();
    script->KeyPress(KeyCode::End)
        .Wait()
        .KeyPress(KeyCode::Delete)
        .Wait()
        .KeyPress(KeyCode::RightArrow)
        .Wait();
    script->Type("\b").Wait();
    // The state expected after one frame. The script above queues eleven frames for eleven rows,
    // so a record added there needs a row here too, or the later rows shift.
    struct Frame {
        std::string text;
        int caret;
    };
    const Frame frames[] = {
        {e + sun, 2},                 // focused
        {e + sun + euro, 3},          // typed at the end
        {e + sun + euro, 0},          // Home
        {smile + e + sun + euro, 1},  // typed at the start
        {smile + e + sun + euro, 0},  // left
        {smile + e + sun + euro, 0},  // left again: stays at the start
        {smile + e + sun + euro, 0},  // backspace at the start removes nothing
        {smile + e + sun + euro, 4},  // End
        {smile + e + sun + euro, 4},  // Delete at the end removes nothing
        {smile + e + sun + euro, 4},  // right: stays at the end
        {smile + e + sun, 3},         // backspace removes the whole last character
    };
    for (const Frame& f : frames) {
        Step();
        // The frame count in the message tells which row failed.
        EXPECT_EQ(field->text(), f.text) << Time::frameCount();
        EXPECT_EQ(field->caretPosition(), f.caret) << Time::frameCount();
    }
    EXPECT_TRUE(field->isFocused());
}

TEST_F(InputFieldEntry, FieldClosedByItsOwnSubmitEndsTheEditOnceAndCanBeUsedAgain) {
    // The field's own object is switched off while Return is still being handled. Both the submit
    // and the deactivation could end the edit, but "end Rex" may appear just once.
    field->onSubmit.AddListener([this](const std::string&) { background->gameObject().SetActive(false); });
    // The four characters arrive in one frame, and each letter still reports its own change.
    script->Click({270, 480}).Wait().Type("Rex\n");
    Step(2);
    EXPECT_EQ(events,
              (std::vector<std::string>{"changed R", "changed Re", "changed Rex", "submit Rex", "end Rex"}));
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(EventSystem::current().currentSelectedGameObject(), nullptr);

    events.clear();
    background->gameObject().SetActive(true);
    script->Click({270, 480}).Wait().Type("!");
    Step(2);
    EXPECT_TRUE(field->isFocused());
    // The text outlived the deactivation, and focusing put the caret at its end, so "!" is
    // appended to "Rex".
    EXPECT_EQ(events, (std::vector<std::string>{"changed Rex!"}));
}

TEST_F(InputFieldEntry, TextEntryIsWantedExactlyWhileAnEditableFieldHasFocus) {
    EventSystem& es = EventSystem::current();
    struct Step_ {
        const char* name;
        std::function<void()> act;
        bool wanted;
    };
    // The rows build on each other: Return in the third needs the focus gained in the second, and
    // the last undoes the read-only flag of the fourth. Their order must stay.
    const Step_ steps[] = {
        {"before any press", [] {}, false},
        {"pressed into the field",
         [this] {
             script->Click({270, 480});
         },
         true},
        {"submitted", [this] { script->Type("\n"); }, false},
        {"pressed into it again, read-only",
         [this] {
             // Set before the press, so a press into a read-only field must not ask for text
             // entry.
             field->readOnly = true;
             script->Click({270, 480});
         },
         false},
        {"editable again, pressed elsewhere",
         [this] {
             field->readOnly = false;
             script->Click({10, 10});
         },
         false},
    };
    for (const auto& s : steps) {
        // The action mostly queues input; the step after it delivers that input, and the state is
        // read then.
        s.act();
        Step();
        EXPECT_EQ(es.isTextEntryFocused(), s.wanted) << s.name;
    }
}

TEST_F(InputFieldEntry, LabelIsDrawnLiterallyWithTheCaretWhileFocused) {
    field->caretBlinkRate = 0.0f;  // always shown while focused
    script->Click({270, 480}).Wait().Type("<b>x").Wait().KeyPress(KeyCode::LeftArrow);
    Step(3);
    std::vector<UIDrawItem> items;
    BuildUIDrawList(items);
    const auto it =
        std::find_if(items.begin(), items.end(), [&](const UIDrawItem& i) { return i.graphic == label; });
    // ASSERT, because the iterator is dereferenced below.
    ASSERT_NE(it, items.end());
    EXPECT_EQ(it->text, "<b>x");
    EXPECT_FALSE(it->supportRichText);
    // The tag counts as ordinary characters: four typed, one step left, so the caret stands at 3,
    // before "x".
    EXPECT_EQ(it->caretIndex, 3);
    script->Click({10, 10});
    Step();
    // The same vector is passed again and its old items must be replaced; otherwise the search
    // would stop at the earlier label, whose caret is 3.
    BuildUIDrawList(items);
    const auto after =
        std::find_if(items.begin(), items.end(), [&](const UIDrawItem& i) { return i.graphic == label; });
    ASSERT_NE(after, items.end());
    // An index of -1 means that no caret is drawn.
    EXPECT_EQ(after->caretIndex, -1);
}
