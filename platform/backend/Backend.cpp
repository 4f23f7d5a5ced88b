/*
 * Turns a BackendKind into a new backend object or a printable name.
 */
#include "platform/backend/Backend.h"

#include "platform/backend/HeadlessBackend.h"
#include "platform/backend/SdlBackend.h"

namespace Platform {

std::unique_ptr<Backend> CreateBackend(BackendKind kind) {
    if (kind == BackendKind::Headless) return std::make_unique<HeadlessBackend>();
    // Window and Offscreen share this class, which is given the kind to tell them apart.
    return std::make_unique<SdlBackend>(kind);
}

const char* BackendKindName(BackendKind kind) {
    switch (kind) {
        case BackendKind::Headless:
            return "headless";
        case BackendKind::Window:
            return "window";
        case BackendKind::Offscreen:
            return "offscreen";
    }
    // Reached only by a value outside the enum.
    return "?";
}

}  // namespace Platform
