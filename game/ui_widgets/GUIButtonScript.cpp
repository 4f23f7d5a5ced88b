/*
 * Draws the buttons and fires their actions in the same loop, keeping no state between passes.
 */
#include "game/ui_widgets/GUIButtonScript.h"

#include "platform/core/Debug.h"
#include "platform/ui/Gui.h"

using namespace Platform;

void GUIButtonScript::LogMsg(const std::string& msg) {
    Debug::Log(msg, this);
}

void GUIButtonScript::OnGUI() {
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        // With position.y 10 and scale.y 30, button 2 starts at y 70.
        const Rect rect(position.x, position.y + scale.y * static_cast<float>(i), scale.x, scale.y);
        if (GUI::Button(rect, buttons[i].label)) buttons[i].action.Invoke();
    }
}
