#pragma once
// EditorOnlyDebugger: a development helper that writes a message to the log at information level.
// Not used by the game's flow.
#include <string>

#include "platform/core/Debug.h"

namespace Corvane::TillrunEngine::Experimental {

class EditorOnlyDebugger {
  public:
    static void Log(const std::string& logMsg) { Platform::Debug::Log(logMsg); }
};

}  // namespace Corvane::TillrunEngine::Experimental
