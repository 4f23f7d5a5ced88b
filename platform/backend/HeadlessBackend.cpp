/*
 * Scripted events pass through two buffers, one being filled and one being read, while Render and
 * Present only count what reaches them.
 */
#include "platform/backend/HeadlessBackend.h"

#include <utility>

namespace Platform {

bool HeadlessBackend::Init(const BackendOptions& options) {
    _size = {options.width > 0 ? options.width : 540, options.height > 0 ? options.height : 960};
    _initialised = true;
    return true;
}

void HeadlessBackend::Shutdown() {
    _queued.clear();
    _frame.clear();
    _initialised = false;
}

const std::vector<BackendEvent>& HeadlessBackend::BeginFrame() {
    _frame.clear();
    // After the clear, the swap leaves _queued empty for new events. The returned list holds until
    // the next BeginFrame or Shutdown.
    _frame.swap(_queued);
    for (const BackendEvent& e : _frame) {
        if (e.type == BackendEventType::Resized) _size = e.size;
    }
    return _frame;
}

void HeadlessBackend::Render(const Gfx::FrameDrawData& frame) {
    ++_rendered;
    _lastItems = frame.world.items.size();
    _lastOverlays = frame.overlays.size();
}

void HeadlessBackend::Inject(BackendEvent event) {
    _queued.push_back(std::move(event));
}

}  // namespace Platform
