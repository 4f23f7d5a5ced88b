#pragma once
// EnemyAI: a placeholder component for enemies still to be designed; it does nothing.
#include "platform/core/MonoBehaviour.h"

namespace Corvane::TillrunEngine::Experimental {

class EnemyAI : public Platform::MonoBehaviour {};

}  // namespace Corvane::TillrunEngine::Experimental
