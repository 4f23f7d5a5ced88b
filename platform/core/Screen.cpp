/*
 * Holds the display's size and density in one lazily created static that the setters fill and the
 * getters read.
 */
#include "platform/core/Screen.h"

namespace Platform {

namespace {
struct ScreenState {
    int width = 540;
    int height = 960;
    float dpi = 160.0f;
};
ScreenState& S() {
    static ScreenState s;
    return s;
}
}  // namespace

int Screen::width() {
    return S().width;
}
int Screen::height() {
    return S().height;
}
float Screen::dpi() {
    return S().dpi;
}
void Screen::SetSize(int w, int h) {
    // SetSize(0, 800) keeps the width and changes only the height.
    if (w > 0) S().width = w;
    if (h > 0) S().height = h;
}
void Screen::SetDpi(float d) {
    if (d > 0.0f) S().dpi = d;
}

}  // namespace Platform
