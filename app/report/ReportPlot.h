#pragma once
// ReportPlot: the economy report's picture, drawn by the game's own renderer so a designer sees the
// balance at a glance: coins and Tickets over the run (with each show as a tick under the coins and
// each unlock as a marked line), and beside them shows per hour, customers served and turned away,
// stock-outs per stand, coins by source and the time to each unlock.
//
// PlotFrame lays the picture out as interface draw data in pixels (origin at the bottom left), with
// no GL needed; WritePlot renders that offscreen (SDL's offscreen driver and Mesa, no display) and
// writes it as a PNG.
#include <string>

#include "EconomySummary.h"
#include "platform/gfx/RenderList.h"

namespace Report {

inline constexpr int kPlotWidth = 1280;  // pixels of the report's picture
inline constexpr int kPlotHeight = 900;

// Where the charts sit in the picture (pixels), for whoever checks what was drawn.
struct PlotLayout {
    Platform::Gfx::Rect2D coins;
    Platform::Gfx::Rect2D tickets;
};
[[nodiscard]] PlotLayout LayoutOf(int width, int height);

// The picture as draw data; the first quad is the background.
[[nodiscard]] Platform::Gfx::FrameDrawData PlotFrame(const EconomySummary& summary, int width = kPlotWidth,
                                                     int height = kPlotHeight);

// Renders the picture and writes it to `path` as a PNG. False, with an error logged, when no GL
// context can be had or the file cannot be written.
bool WritePlot(const EconomySummary& summary, const std::string& path, int width = kPlotWidth,
               int height = kPlotHeight);

// "12:05" for 725 seconds; "1:02:05" past an hour.
[[nodiscard]] std::string ClockText(double seconds);

}  // namespace Report
