#pragma once
// AlertListener: on the alert panel's template. When the panel becomes active it shows
// GameConstants::alertMsg, which the screen that raised the alert set before ShowAlert.
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"

namespace Platform {
class Text;
}

class AlertListener final : public Platform::MonoBehaviour {
  public:
    Platform::Ref<Platform::Text> alertMsgText;  // authored

    void OnEnable() override;
};
