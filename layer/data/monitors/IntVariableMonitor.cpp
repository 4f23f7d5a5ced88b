/*
 * Shows an integer variable as decimal text, once at Start and on each change while enabled.
 */
#include "layer/data/monitors/IntVariableMonitor.h"

#include "platform/ui/Text.h"

namespace Corvane::TillrunEngine::Data::Monitors {

void IntVariableMonitor::OnEnable() {
    if (IntVariable* v = _monitorVariable.get())
        v->ValueSet.Subscribe(this, [this](const int& value) { SetText(value); });
}

void IntVariableMonitor::OnDisable() {
    // Removal goes by owner, so it needs the same `this` that OnEnable passed to Subscribe.
    if (IntVariable* v = _monitorVariable.get()) v->ValueSet.UnsubscribeOwner(this);
}

void IntVariableMonitor::Start() {
    if (IntVariable* v = _monitorVariable.get()) SetText(v->RuntimeValue());
}

void IntVariableMonitor::SetText(int obj) {
    // Stored before either output, so shownText() is current even with neither set.
    _shown = std::to_string(obj);
    if (Platform::Text* text = _monitorText.get()) text->SetText(_shown);
    if (_textSetter) _textSetter(_shown);
}

}  // namespace Corvane::TillrunEngine::Data::Monitors
