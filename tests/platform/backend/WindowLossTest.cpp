// A window destroyed by another program under X11 (not closed: no close request comes) is reported as
// Quit, once, so the game quits normally and saves. Needs an X display: ctest runs this under
// xvfb-run where it is installed; elsewhere it is skipped.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/backend/GlDriverPin.h"
#include "platform/backend/SdlBackend.h"
#include "platform/core/Debug.h"

namespace {

using namespace Platform;

int Quits(const std::vector<BackendEvent>& events) {
    int n = 0;
    for (const BackendEvent& e : events) n += e.type == BackendEventType::Quit ? 1 : 0;
    return n;
}

TEST(WindowLoss, AWindowDestroyedFromOutsideIsReportedAsQuitOnce) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no X display here (the test runs under xvfb-run)";
    GfxTest::PinGlDrivers();
    LogCapture log;
    SdlBackend backend(BackendKind::Window);
    BackendOptions options;
    options.width = 200;
    options.height = 300;
    options.vsync = false;
    ASSERT_TRUE(backend.Init(options)) << backend.initError();
    const Gfx::FrameDrawData frame;
    // Frames after the window has gone: the errors about it come back asynchronously, on a later
    // request, and no more than one Quit may follow from them.
    auto run = [&](int frames) {
        int quits = 0;
        for (int i = 0; i < frames; ++i) {
            quits += Quits(backend.BeginFrame());
            backend.Render(frame);
            backend.Present();
        }
        return quits;
    };
    EXPECT_EQ(run(3), 0);
    ASSERT_TRUE(backend.DestroyWindowFromOutside());
    EXPECT_EQ(run(20), 1);
    EXPECT_EQ(log.Count("The window was destroyed from outside; the game quits as if it had been closed."),
              1);
    backend.Shutdown();

    // A window opened again is watched afresh and is not lost.
    ASSERT_TRUE(backend.Init(options)) << backend.initError();
    EXPECT_EQ(run(3), 0);
    backend.Shutdown();
}

}  // namespace
