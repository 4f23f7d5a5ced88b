/*
 * Runs a skinned button and text field through scripted clicks and typing on a fixed 540 x 960
 * screen, so that the look and the input handling are checked together. The script is attached
 * before the widgets are made, and its steps play out as the engine advances frame by frame.
 */
#include "content/art/Skin.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

using namespace Platform;

TEST(ArtSkin, SkinnedButtonsClickThroughTheirLabelAndFieldsTakeTyping) {
    Engine engine;
    Screen::SetSize(540, 960);
    auto script = ScriptedInput::Attach(engine);
    auto* canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
    RectTransform& root = canvas->rectTransform();
    Button* button = Art::Skin::MakeButton(root, "Play", "Play", {200, 80});
    // Moves the button from the screen's middle (270, 480) to (270, 680), clear of the field,
    // which stays in the middle. The two scripted clicks aim at these points.
    button->GetComponent<RectTransform>()->SetAnchoredPosition({0, 200});
    InputField* field = Art::Skin::MakeTextField(root, "Name", "Your name", {300, 60});
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });

    auto* image = button->GetComponent<Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->type, ImageType::Sliced);
    EXPECT_FALSE(image->sprite()->border().IsZero());
    ASSERT_NE(button->transform().Find("Label"), nullptr);

    // The label covers the middle of the button; the press still reaches the button.
    script->Click({270, 480 + 200}).Wait(2).Click({270, 480}).Wait().Type("Ann");
    // The script needs several frames: a click, a pause, the click that focuses the field, a
    // pause, then the text.
    for (int i = 0; i < 6; ++i) engine.Step(1.0f / 60.0f);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(field->isFocused());
    EXPECT_EQ(field->text(), "Ann");
    EXPECT_EQ(field->textComponent()->text(), "Ann");
    EXPECT_FALSE(field->placeholder()->isActiveAndEnabled());
}

}  // namespace
