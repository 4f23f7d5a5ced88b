#pragma once
// SimpleLogger: writes its authored message to the log at information level when it first runs
// (before its object's first frame).
#include <string>

#include "platform/core/MonoBehaviour.h"

namespace Corvane::TillrunEngine::Experimental {

class SimpleLogger : public Platform::MonoBehaviour {
  public:
    explicit SimpleLogger(std::string message = {}) : _message(std::move(message)) {}

    void Start() override;

    [[nodiscard]] const std::string& message() const { return _message; }

  private:
    std::string _message;
};

}  // namespace Corvane::TillrunEngine::Experimental
