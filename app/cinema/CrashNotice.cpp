/*
 * Shows a box at the top of the screen telling the player where the last crash report was saved.
 * Show builds the object that carries it; from then on Update counts down and OnGUI draws, and
 * both the timeout and the OK button end in Dismiss.
 */
#include "CrashNotice.h"

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/ui/Gui.h"

namespace Cinema {

using namespace Platform;

CrashNotice* CrashNotice::Show(const std::string& reportPath) {
    GameObject* go = GameObject::Create(kObjectName);
    Object::DontDestroyOnLoad(go);
    auto* notice = go->AddComponent<CrashNotice>();
    // Set after AddComponent returns, so code run during AddComponent cannot count on the path.
    notice->reportPath = reportPath;
    return notice;
}

std::string CrashNotice::Message() const {
    return "The game stopped unexpectedly last time. A crash report was saved to " + reportPath +
           " (please send it with a few words on what happened).";
}

void CrashNotice::Update() {
    secondsLeft -= Time::unscaledDeltaTime();
    if (secondsLeft <= 0.0f) Dismiss();
}

void CrashNotice::OnGUI() {
    if (gameObject().IsDestroying()) return;
    // Pixels, in GUI space (origin top left).
    constexpr float kMargin = 10.0f;
    constexpr float kPadding = 12.0f;
    constexpr float kHeight = 150.0f;
    constexpr float kButtonWidth = 80.0f;
    constexpr float kButtonHeight = 34.0f;
    const float width = static_cast<float>(Screen::width()) - 2 * kMargin;
    GUI::Box(Rect(kMargin, kMargin, width, kHeight), "");
    // The label is 80 pixels high (150 - 36 - 34) and ends at y 102, one padding above the button
    // at 114.
    GUI::Label(Rect(kMargin + kPadding, kMargin + kPadding, width - 2 * kPadding,
                    kHeight - 3 * kPadding - kButtonHeight),
               Message());
    const Rect ok(kMargin + width - kPadding - kButtonWidth, kMargin + kHeight - kPadding - kButtonHeight,
                  kButtonWidth, kButtonHeight);
    if (GUI::Button(ok, "OK")) Dismiss();
}

void CrashNotice::Dismiss() {
    // The timeout and the button can both get here, so a second call does nothing.
    if (!gameObject().IsDestroying()) Object::Destroy(&gameObject());
}

}  // namespace Cinema
