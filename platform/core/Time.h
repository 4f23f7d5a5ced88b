#pragma once
// Frame time as the game reads it, in seconds. Scaled values follow `timeScale`; unscaled ones do not.
// Inside FixedUpdate and physics messages, deltaTime reads the fixed step and unscaledDeltaTime the
// fixed step's unscaled length (fixedDeltaTime / timeScale).
namespace Platform {

class Time {
  public:
    [[nodiscard]] static float deltaTime();
    [[nodiscard]] static float unscaledDeltaTime();
    // Scaled time at the start of this frame (fixed time inside a fixed step).
    [[nodiscard]] static float time();
    [[nodiscard]] static float unscaledTime();
    [[nodiscard]] static float fixedTime();
    [[nodiscard]] static double timeAsDouble();
    [[nodiscard]] static double unscaledTimeAsDouble();
    [[nodiscard]] static float realtimeSinceStartup();
    [[nodiscard]] static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);  // default 0.02
    [[nodiscard]] static float timeScale();
    static void SetTimeScale(float scale);  // >= 0; default 1
    [[nodiscard]] static float maximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);  // default 1/3
    [[nodiscard]] static int frameCount();
    [[nodiscard]] static bool inFixedTimeStep();
};

}  // namespace Platform
