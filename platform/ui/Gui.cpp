/*
 * Rebuilds the immediate-mode draw list once per frame and turns pointer records into button
 * clicks. The render phase empties the list and restarts the ids; the OnGUI calls that follow
 * append commands in call order. The hot control is what carries a press from one pass to the
 * next. With no current engine, drawing calls do nothing and the getters return defaults.
 */
#include "platform/ui/Gui.h"

#include "platform/core/Screen.h"
#include "platform/input/InputSystem.h"

namespace Platform {

namespace {
GuiSystem* Sys() {
    return Engine::HasCurrent() ? &Engine::Current().System<GuiSystem>() : nullptr;
}
}  // namespace

void GuiSystem::RunPhase(FramePhase phase) {
    if (phase != FramePhase::Render) return;
    _list.clear();
    // Restarting the count gives the nth Button the same id in each pass, which is how a held
    // press finds its control again. Labels and boxes take no id.
    _nextId = 0;
    _enabled = true;
    // A press whose control is no longer drawn must not stay hot forever.
    const InputSystem& input = Engine::Current().System<InputSystem>();
    // The release frame is spared because OnGUI runs after this and the button still has to match
    // the release.
    if (!input.GetMouseButton(0) && !input.GetMouseButtonUp(0)) _hotControl = 0;
}

Vector2 GUI::ScreenToGUIPoint(Vector2 screen) {
    return {screen.x, static_cast<float>(Screen::height()) - screen.y};
}

void GUI::SetEnabled(bool on) {
    if (GuiSystem* s = Sys()) s->_enabled = on;
}
bool GUI::enabled() {
    return Sys() ? Sys()->_enabled : true;
}

const std::vector<GuiDrawCommand>& GUI::drawList() {
    static const std::vector<GuiDrawCommand> empty;
    return Sys() ? Sys()->_list : empty;
}

bool GUI::Button(Rect position, std::string_view text) {
    GuiSystem* s = Sys();
    if (!s) return false;
    // Taken even while disabled, so disabling a control does not shift the ids after it.
    const int id = ++s->_nextId;
    InputSystem& input = Engine::Current().System<InputSystem>();
    bool clicked = false;
    for (const PointerRecord& r : input.pointerRecords()) {
        if (!r.primary || !s->_enabled) continue;
        const bool inside = position.Contains(ScreenToGUIPoint(r.position));
        if (r.kind == PointerRecord::Kind::Down && inside && s->_hotControl == 0) {
            s->_hotControl = id;
        } else if ((r.kind == PointerRecord::Kind::Up || r.kind == PointerRecord::Kind::Cancel) &&
                   s->_hotControl == id) {
            s->_hotControl = 0;
            // A Cancel or a release outside frees the control without a click; a click already
            // found survives later records.
            clicked = clicked || (inside && r.kind == PointerRecord::Kind::Up);
        }
    }
    const Vector3 m = input.mousePosition();
    GuiDrawCommand c;
    c.kind = GuiDrawCommand::Kind::Button;
    c.rect = position;
    c.text = std::string(text);
    c.hover = position.Contains(ScreenToGUIPoint({m.x, m.y}));
    // Read after the loop, so a press that began this frame already shows.
    c.active = s->_hotControl == id;
    c.enabled = s->_enabled;
    s->_list.push_back(std::move(c));
    return clicked;
}

void GUI::Label(Rect position, std::string_view text) {
    if (GuiSystem* s = Sys()) {
        GuiDrawCommand c;
        c.kind = GuiDrawCommand::Kind::Label;
        c.rect = position;
        c.text = std::string(text);
        c.enabled = s->_enabled;
        s->_list.push_back(std::move(c));
    }
}

void GUI::Box(Rect position, std::string_view text) {
    if (GuiSystem* s = Sys()) {
        GuiDrawCommand c;
        c.kind = GuiDrawCommand::Kind::Box;
        c.rect = position;
        c.text = std::string(text);
        c.enabled = s->_enabled;
        s->_list.push_back(std::move(c));
    }
}

}  // namespace Platform
