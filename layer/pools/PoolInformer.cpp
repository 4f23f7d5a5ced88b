#include "layer/pools/PoolInformer.h"

namespace Corvane::TillrunEngine::Pools {

// Passes this component's destruction on to whichever pool subscribed.
void PoolInformer::OnDestroy() {
    Destroyed.Raise();
}

}  // namespace Corvane::TillrunEngine::Pools
