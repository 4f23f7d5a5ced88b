#pragma once
// GUIButtonScript: a column of debug buttons drawn by the engine's immediate-mode interface (OnGUI),
// each firing an editor-wired event. Meant for development builds: content adds it only behind a
// developer switch.
//
// Rules:
//   1. In each immediate-mode pass, button i (from 0) is drawn with its label in the GUI-space rect
//      (position.x, position.y + scale.y x i, scale.x, scale.y): screen pixels from the top left.
//   2. A button clicked in this pass invokes its action (persistent listeners, then run-time ones).
//      An action must not change `buttons` itself (the event being invoked lives in the list).
#include <string>
#include <vector>

#include "platform/core/EditorEvent.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Vector2.h"

class GUIButtonScript : public Platform::MonoBehaviour {
  public:
    struct Button {
        std::string label;
        Platform::EditorEvent<> action;
    };

    Platform::Vector2 scale;     // width and height of each button, pixels
    Platform::Vector2 position;  // top-left corner of the first button, GUI space
    std::vector<Button> buttons;

    [[nodiscard]] int NumButtons() const { return static_cast<int>(buttons.size()); }
    // Logs `msg` at information level: a target for the buttons' actions.
    void LogMsg(const std::string& msg);

    void OnGUI() override;
};
