#pragma once
// The display the game draws to, in pixels. Headless it is a fixed portrait 540 x 960 unless set;
// the window backend updates it on every resize.
namespace Platform {

class Screen {
  public:
    [[nodiscard]] static int width();
    [[nodiscard]] static int height();
    // Dots per inch; 160 when unknown.
    [[nodiscard]] static float dpi();
    static void SetSize(int width, int height);
    static void SetDpi(float dpi);
};

}  // namespace Platform
