#pragma once
// GUI: the immediate-mode interface drawn from OnGUI. Rects are in GUI space: screen pixels with the
// origin at the top left and y growing downwards. Each call records what to draw in the frame's draw
// list, which the renderer reads; the list holds the last OnGUI pass and is reset just before the
// next one. GUI::Button returns true in the pass of the frame in which a primary press (left mouse or
// first touch) that began inside it is released inside it; press and release may fall in one frame.
// Controls are told apart by the order of the calls within a pass, so draw them in a stable order.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/ui/Rect.h"

namespace Platform {

struct GuiDrawCommand {
    enum class Kind { Box, Label, Button };
    Kind kind = Kind::Box;
    Rect rect;  // GUI space
    std::string text;
    bool hover = false;   // the pointer is over it
    bool active = false;  // a press on it is held
    bool enabled = true;
};

class GUI {
  public:
    static bool Button(Rect position, std::string_view text);
    static void Label(Rect position, std::string_view text);
    static void Box(Rect position, std::string_view text);
    // Controls drawn while disabled show as such and never click (default true; reset every pass).
    static void SetEnabled(bool on);
    [[nodiscard]] static bool enabled();

    [[nodiscard]] static const std::vector<GuiDrawCommand>& drawList();
    // A screen point (origin bottom left) in GUI space.
    [[nodiscard]] static Vector2 ScreenToGUIPoint(Vector2 screen);
};

// Starts each OnGUI pass: runs last in the render phase, right before the engine calls OnGUI.
class GuiSystem final : public EngineSystem {
  public:
    static constexpr unsigned kPhases = PhaseBit(FramePhase::Render);
    static constexpr int kOrder = 1 << 30;
    explicit GuiSystem(Engine&) {}
    void RunPhase(FramePhase phase) override;

  private:
    friend class GUI;
    std::vector<GuiDrawCommand> _list;
    int _nextId = 0;
    int _hotControl = 0;  // control holding the press, 0 none
    bool _enabled = true;
};

}  // namespace Platform
