#pragma once
// IntVariableMonitor: shows an IntVariable in decimal in an interface Text and follows its changes
// while the component is active (subscribed on enable, unsubscribed on disable). When it first runs it
// shows the value the variable holds then.
//
// The text is authored as a handle to a Text component. Code that shows the number elsewhere (a world
// label, a test) can pass the action that sets the text instead; when both are given, both are set.
#include <functional>
#include <string>

#include "layer/data/IntVariable.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace Corvane::TillrunEngine::Data::Monitors {

class IntVariableMonitor : public Platform::MonoBehaviour {
  public:
    using TextSetter = std::function<void(const std::string&)>;

    IntVariableMonitor() = default;
    IntVariableMonitor(IntVariable* monitorVariable, Platform::Text* monitorText)
        : _monitorVariable(monitorVariable), _monitorText(monitorText) {}
    IntVariableMonitor(IntVariable* monitorVariable, TextSetter textSetter)
        : _monitorVariable(monitorVariable), _textSetter(std::move(textSetter)) {}

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    [[nodiscard]] Platform::Text* monitorText() const { return _monitorText.get(); }
    void SetMonitorText(Platform::Text* text) { _monitorText = text; }
    // What the monitor last showed (empty before it first ran).
    [[nodiscard]] const std::string& shownText() const { return _shown; }

  private:
    void SetText(int obj);

    Platform::Ref<IntVariable> _monitorVariable;
    Platform::Ref<Platform::Text> _monitorText;
    TextSetter _textSetter;
    std::string _shown;
};

}  // namespace Corvane::TillrunEngine::Data::Monitors
