#pragma once
// IntVariableMonitor: shows an IntVariable in decimal in an interface text and follows its changes
// while the component is active (subscribed on enable, unsubscribed on disable). When it first runs it
// shows the value the variable holds then.
//
// The text is reached through the action that sets it (for an interface Text: its SetText), so this
// layer names no interface type; content passes that action with a handle to its text.
#include <functional>
#include <string>

#include "layer/data/IntVariable.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"

namespace Corvane::TillrunEngine::Data::Monitors {

class IntVariableMonitor : public Platform::MonoBehaviour {
  public:
    using TextSetter = std::function<void(const std::string&)>;

    explicit IntVariableMonitor(IntVariable* monitorVariable = nullptr, TextSetter monitorText = {})
        : _monitorVariable(monitorVariable), _monitorText(std::move(monitorText)) {}

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    // What the monitor last showed (empty before it first ran).
    [[nodiscard]] const std::string& shownText() const { return _shown; }

  private:
    void SetText(int obj);

    Platform::Ref<IntVariable> _monitorVariable;
    TextSetter _monitorText;
    std::string _shown;
};

}  // namespace Corvane::TillrunEngine::Data::Monitors
