/*
 * Passes the message given at construction to the log once, on start.
 */
#include "layer/booting/experimental/SimpleLogger.h"

#include "platform/core/Debug.h"

namespace Corvane::TillrunEngine::Experimental {

void SimpleLogger::Start() {
    Platform::Debug::Log(_message);
}

}  // namespace Corvane::TillrunEngine::Experimental
