/*
 * Checks that an engine can be built and stepped once.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"

TEST(Smoke, EngineSteps) {
    Platform::Engine e;
    e.Step(0.016f);
}
