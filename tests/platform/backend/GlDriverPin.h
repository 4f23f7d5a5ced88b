#pragma once
// Keeps the system's Mesa GL libraries loaded for the whole test run. SDL unloads its GL driver
// when video shuts down; memory Mesa still references from its globals would then be reported
// as leaked by the address sanitizer. Loading them once more with RTLD_NODELETE pins them. Missing
// libraries are skipped (other drivers, other machines).
#include <dlfcn.h>

namespace GfxTest {

inline void PinGlDrivers() {
    static const bool pinned = [] {
        const char* libraries[] = {"libEGL_mesa.so.0", "libGLX_mesa.so.0",
                                   "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"};
        for (const char* l : libraries) dlopen(l, RTLD_LAZY | RTLD_NODELETE);
        return true;
    }();
    (void)pinned;
}

}  // namespace GfxTest
