/*
 * Holds the requested lock mode and visibility in two process-wide variables; the setters just
 * store, with no engine needed.
 */
#include "platform/input/Cursor.h"

namespace Platform {

namespace {
CursorLockMode gLockState = CursorLockMode::None;
bool gVisible = true;
}  // namespace

CursorLockMode Cursor::lockState() {
    return gLockState;
}
void Cursor::SetLockState(CursorLockMode mode) {
    gLockState = mode;
}
bool Cursor::visible() {
    return gVisible;
}
void Cursor::SetVisible(bool visible) {
    gVisible = visible;
}

}  // namespace Platform
