// The Sandbox scene played headless with scripted input: walking with keys and by dragging, the
// trigger pad, the props, the button and the text entry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/Content.h"
#include "content/art/Palette.h"
#include "content/sandbox/Sandbox.h"
#include "content/sandbox/SandboxBehaviours.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/Gui.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

using namespace Platform;

struct SandboxScenario : ::testing::Test {
    Engine engine;
    std::shared_ptr<ScriptedInput> script = ScriptedInput::Attach(engine);
    Transform* player = nullptr;
    Sandbox::TriggerPad* pad = nullptr;

    SandboxScenario() {
        Screen::SetSize(540, 960);
        Content::RegisterAll();
        SceneManager::LoadScene(Sandbox::kSceneName);
        Step();
        player = &GameObject::Find("Player")->transform();
        pad = GameObject::Find("PadVolume")->GetComponent<Sandbox::TriggerPad>();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Step(1.0f / 60.0f);
    }
    // Steps until the condition holds, at most `limit` frames; false if it never did.
    template <class F>
    bool StepUntil(F done, int limit = 600) {
        for (int i = 0; i < limit && !done(); ++i) Step();
        return done();
    }
    [[nodiscard]] Color PadColor() const {
        return GameObject::Find("Pad")->GetComponent<MeshRenderer>()->sharedMaterial()->color();
    }
};

TEST_F(SandboxScenario, TheCharacterWalksOntoThePadWhichLightsUpAndOffItAgain) {
    const Vector3 start = player->position();
    EXPECT_EQ(PadColor(), Art::Palette::kPadIdle);
    EXPECT_EQ(GameObject::Find("Status")->GetComponent<Text>()->text(), "Off the pad - visits: 0");

    // Keys: right (+X) until the character stands on the pad at x 2.6.
    script->KeyDown(KeyCode::RightArrow);
    ASSERT_TRUE(StepUntil([&] { return pad->occupied(); })) << "x " << player->position().x;
    script->KeyUp(KeyCode::RightArrow);
    Step(30);
    EXPECT_GT(player->position().x, start.x + 1.5f);
    EXPECT_NEAR(player->position().z, start.z, 0.2f);
    EXPECT_NEAR(player->position().y, start.y, 0.1f);  // on the floor, not through it
    EXPECT_TRUE(pad->occupied());
    EXPECT_EQ(PadColor(), Art::Palette::kPadActive);
    EXPECT_EQ(pad->visits(), 1);
    EXPECT_EQ(GameObject::Find("Status")->GetComponent<Text>()->text(), "On the pad - visits: 1");
    // The character turned to face where it walked.
    EXPECT_GT(player->forward().x, 0.9f);

    // Drag: press in the middle of the screen and pull left; the character walks back off.
    script->PointerDown({270, 480}).Wait().PointerMove({170, 480});
    ASSERT_TRUE(StepUntil([&] { return !pad->occupied(); }));
    Step(10);
    script->PointerUp({170, 480});
    Step();
    EXPECT_LT(player->position().x, 2.6f - 0.8f);
    EXPECT_EQ(PadColor(), Art::Palette::kPadIdle);
    EXPECT_EQ(pad->visits(), 1);
    EXPECT_EQ(GameObject::Find("Status")->GetComponent<Text>()->text(), "Off the pad - visits: 1");
}

TEST_F(SandboxScenario, PropsFallAndBounceTheButtonDropsThemAgainAndTheEntryTalks) {
    GameObject* ball = GameObject::Find("Ball");
    auto* bouncer = ball->GetComponent<Sandbox::Bouncer>();
    const float top = ball->transform().position().y;
    ASSERT_TRUE(StepUntil([&] { return bouncer->bounces() > 0; }));
    Step(240);
    EXPECT_LT(ball->transform().position().y, 0.5f);  // resting on the floor
    EXPECT_GT(ball->transform().position().y, 0.1f);

    // Music loops from the start, landings and the chime are heard (the silent backend's record).
    auto* silent = engine.System<AudioSystem>().silent();
    ASSERT_NE(silent, nullptr);
    EXPECT_GT(silent->playCount(), 1);
    bool music = false;
    for (const auto& v : silent->voices()) music = music || (v.clipName == "SandboxTune" && v.loop);
    EXPECT_TRUE(music);

    // "Drop props" (the bottom panel's left button) lifts every prop back to where it started.
    auto* dropper = GameObject::Find("Props")->GetComponent<Sandbox::PropDropper>();
    script->Click({150, 140});
    Step(2);
    EXPECT_EQ(dropper->drops(), 1);
    EXPECT_NEAR(ball->transform().position().y, top, 0.2f);

    // The text entry: press it, type, Return (typed as "\n", as the window backend reports it); the
    // character says it.
    script->Click({270, 58}).Wait().Type("Hello!").Wait().Type("\n");
    Step(5);
    EXPECT_EQ(GameObject::Find("SpeechBubble")->GetComponent<TextMesh>()->text(), "Hello!");
}

TEST_F(SandboxScenario, LettersTypedIntoTheFieldDoNotWalkTheCharacter) {
    Step(30);
    const Vector3 start = player->position();
    // The window backend reports a typed letter as its key going down and as text; "sad" holds S,
    // A and D down a few frames each, as a typist's fingers do.
    script->Click({270, 58}).Wait();
    for (KeyCode key : {KeyCode::S, KeyCode::A, KeyCode::D}) {
        const std::string letter(1, static_cast<char>(key));
        script->KeyDown(key).Type(letter).Wait(8).KeyUp(key).Wait();
    }
    Step(40);
    EXPECT_EQ(GameObject::Find("SayField")->GetComponent<InputField>()->text(), "sad");
    EXPECT_LT((player->position() - start).magnitude(), 0.05f);

    // Return gives the keyboard back: D walks right again.
    script->Type("\n").Wait().KeyDown(KeyCode::D).Wait(30).KeyUp(KeyCode::D);
    Step(40);
    EXPECT_GT(player->position().x, start.x + 1.0f);
}

}  // namespace

TEST_F(SandboxScenario, TheInterfaceStaysWholeOnScreenAndTheFrameRateCoversNoneOfIt) {
    struct Size {
        int width, height;
    };
    // The reference shape, a tall 9:20 phone, a narrow window and a landscape one.
    for (Size size : {Size{540, 960}, Size{1080, 2400}, Size{360, 900}, Size{1000, 560}}) {
        Screen::SetSize(size.width, size.height);
        Step(2);
        const Rect screen(0, 0, static_cast<float>(size.width), static_cast<float>(size.height));
        const std::string at = std::to_string(size.width) + "x" + std::to_string(size.height);
        std::vector<Rect> panels;
        for (const char* name :
             {"TopPanel", "BottomPanel", "DropButton", "SayField", "Hint", "Title", "Status", "MenuButton"}) {
            const Rect r = GameObject::Find(name)->GetComponent<RectTransform>()->worldRect();
            EXPECT_TRUE(r.xMin() >= screen.xMin() - 0.5f && r.xMax() <= screen.xMax() + 0.5f &&
                        r.yMin() >= screen.yMin() - 0.5f && r.yMax() <= screen.yMax() + 0.5f)
                << name << " cut off at " << at;
            if (std::string(name).ends_with("Panel")) panels.push_back(r);
        }
        bool drawn = false;
        for (const GuiDrawCommand& c : GUI::drawList()) {
            if (c.kind != GuiDrawCommand::Kind::Label || !c.text.ends_with("fps")) continue;
            drawn = true;
            const Rect label(c.rect.x, screen.height - c.rect.y - c.rect.height, c.rect.width, c.rect.height);
            EXPECT_TRUE(screen.Contains(label.position()) && screen.Contains(label.center())) << at;
            for (const Rect& p : panels)
                EXPECT_FALSE(label.Overlaps(p)) << "the frame rate covers a panel at " << at;
        }
        EXPECT_TRUE(drawn) << at;
    }
}

TEST_F(SandboxScenario, TheSpokenWordsSitOnADarkPlateSizedToThem) {
    GameObject* bubble = GameObject::Find("SpeechBubble");
    auto* words = bubble->GetComponent<TextMesh>();
    ASSERT_EQ(bubble->transform().childCount(), 1);
    Transform& plate = *bubble->transform().GetChild(0);
    EXPECT_FALSE(plate.gameObject().activeSelf()) << "nothing said yet";
    auto say = [&](const std::string& keys) {
        script->Click({270, 58}).Wait().Type(keys).Wait().Type("\n");
        Step(4);
    };
    say("Hi");
    ASSERT_TRUE(plate.gameObject().activeSelf());
    const float shortWidth = plate.localScale().x;
    EXPECT_GT(plate.localScale().y, words->lineHeight());  // the line fits inside
    // Seen from the camera the plate is behind the words, and dark where the words are light.
    const Vector3 eye = Camera::main()->transform().position();
    EXPECT_GT((plate.position() - eye).magnitude(), (words->transform().position() - eye).magnitude());
    const Color back = plate.GetComponent<MeshRenderer>()->sharedMaterial()->color();
    auto brightness = [](Color c) { return (c.r + c.g + c.b) / 3.0f; };
    EXPECT_GT(brightness(words->color()) - brightness(back), 0.5f);

    say(", how are you today?");
    EXPECT_EQ(words->text(), "Hi, how are you today?");
    EXPECT_GT(plate.localScale().x, shortWidth * 4);

    say(std::string(22, '\b'));
    EXPECT_EQ(words->text(), "");
    EXPECT_FALSE(plate.gameObject().activeSelf());
}

// On narrower screens the camera widens its view, so the ticket and snack stations at the sides stay
// in the picture; on the reference shape it keeps its own field of view.
TEST_F(SandboxScenario, TheSideStationsStayInViewOnNarrowScreens) {
    struct Size {
        int width, height;
    };
    for (Size size : {Size{540, 960}, Size{360, 900}, Size{1080, 2400}, Size{1000, 560}}) {
        Screen::SetSize(size.width, size.height);
        Step(2);
        Camera* camera = Camera::main();
        ASSERT_NE(camera, nullptr);
        const std::string at = std::to_string(size.width) + "x" + std::to_string(size.height);
        if (size.width * 960 >= size.height * 540) {
            EXPECT_FLOAT_EQ(camera->fieldOfView(), 55.0f) << at;
        }
        for (Vector3 side : {Vector3{-3.8f, 0.5f, 3.6f}, Vector3{3.8f, 0.5f, 3.6f}}) {
            const Vector3 p = camera->WorldToScreenPoint(side);
            EXPECT_GT(p.x, 0.0f) << at;
            EXPECT_LT(p.x, static_cast<float>(size.width)) << at;
            EXPECT_GT(p.z, 0.0f) << at;
        }
    }
}
