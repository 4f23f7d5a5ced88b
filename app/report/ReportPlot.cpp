// Sections: helpers, the charts, the side column, rendering.
#include "ReportPlot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "platform/backend/Backend.h"
#include "platform/core/Debug.h"
#include "platform/gfx/Image.h"

namespace Report {

using namespace Platform;
using Platform::Gfx::DrawList2D;
using Platform::Gfx::Rect2D;
using Platform::Gfx::TextAnchor;
using Platform::Gfx::TextCommand;

namespace {

// ---- helpers ----

constexpr Color kPaper = Color::FromBytes(250, 247, 240);
constexpr Color kInk = Color::FromBytes(40, 38, 48);
constexpr Color kFaint = Color::FromBytes(150, 146, 140);
constexpr Color kGrid = Color::FromBytes(226, 221, 211);
constexpr Color kGold = Color::FromBytes(214, 158, 28);
constexpr Color kTicketBlue = Color::FromBytes(54, 112, 196);
constexpr Color kGood = Color::FromBytes(64, 156, 92);
constexpr Color kBad = Color::FromBytes(204, 72, 62);
constexpr Color kUnlock = Color::FromBytes(140, 82, 180);
constexpr float kLine = 2.0f;  // pixels of a chart line

// Wrapping is off, so a long text stays on one line instead of pushing into the row below.
void Text(DrawList2D& list, const std::string& text, Rect2D rect, float size, Color color,
          TextAnchor anchor = TextAnchor::MiddleLeft) {
    TextCommand style;
    style.rect = rect;
    style.fontSize = size;
    style.color = color;
    style.alignment = anchor;
    style.wrap = false;
    list.AddText(text, style);
}

// The smallest of 1, 2 or 5 times a power of ten that is at least v (10 at least).
double NiceCeiling(double v) {
    // This also keeps zero and negative values away from the logarithm.
    if (v <= 10.0) return 10.0;
    const double power = std::pow(10.0, std::floor(std::log10(v)));
    // For 1234 the power is 1000: 1000 is too small, so the result is 2000. For 7300 the first
    // three steps fall short and the last gives 10000.
    for (double step : {1.0, 2.0, 5.0, 10.0})
        if (step * power >= v) return step * power;
    return 10.0 * power;
}

// Puts a comma before each group of three digits, working from the right so that earlier
// insertions do not shift later ones: 1234567 becomes 1234,567 and then 1,234,567. The sign is
// taken off first, or -123 would become -,123.
std::string Grouped(long long n) {
    const bool negative = n < 0;
    std::string digits = std::to_string(negative ? -n : n);
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3)
        digits.insert(static_cast<std::size_t>(i), ",");
    return (negative ? "-" : "") + digits;
}

// Maps run time and a value into a chart's rectangle.
struct Axes {
    Rect2D area;
    // Both this and top are divisors and must stay above zero; PlotFrame passes at least 1 second
    // and a top of at least 10.
    double seconds = 1;
    double top = 10;
    [[nodiscard]] float X(double t) const {
        // The clamp pins times outside the run to the chart's left or right edge, so nothing is
        // drawn beyond it.
        return area.x + static_cast<float>(std::clamp(t / seconds, 0.0, 1.0)) * area.width;
    }
    [[nodiscard]] float Y(double v) const {
        return area.y + static_cast<float>(std::clamp(v / top, 0.0, 1.0)) * area.height;
    }
};

// ---- the charts ----

// The frame, the grid, the value labels on the left and the minute labels below.
void DrawAxes(DrawList2D& list, const Axes& a, const std::string& title, Color color) {
    const Rect2D& r = a.area;
    // The white panel goes in before the grid and the series, which have to lie over it.
    list.AddRect({r.x, r.y, r.width, r.height}, Color::white());
    // Whole steps: a top of 1, 2 or 5 times a power of ten splits into 5, 4 or 5 parts.
    const double power = std::pow(10.0, std::floor(std::log10(a.top) + 1e-9));
    // A top of 2000 gives 2000 / 1000 = 2 and so 4 parts of 500; 5000 gives 5 parts of 1000 and
    // 1000 gives 5 parts of 200. The smallest top, 10, still splits into whole steps of 2. The
    // tiny addition above keeps an exact power of ten from being floored to the power below it.
    const int parts = std::lround(a.top / power) == 2 ? 4 : 5;
    for (int i = 0; i <= parts; ++i) {
        const float y = r.y + r.height * static_cast<float>(i) / static_cast<float>(parts);
        list.AddRect({r.x, y - 0.5f, r.width, 1.0f}, kGrid);
        Text(list, Grouped(std::llround(a.top * i / parts)), {r.x - 70.0f, y - 10.0f, 62.0f, 20.0f}, 15.0f,
             kFaint, TextAnchor::MiddleRight);
    }
    // A label every ten minutes (every minute for runs under ten).
    const double step = a.seconds >= 1200.0 ? 600.0 : 60.0;
    // The small tolerance keeps the last label when the run length falls a hair short of a whole
    // step, such as 599.9999999 seconds; X then pins that label to the right edge.
    for (double t = 0; t <= a.seconds + 1e-6; t += step) {
        const float x = a.X(t);
        list.AddRect({x - 0.5f, r.y, 1.0f, r.height}, kGrid);
        Text(list, std::to_string(std::lround(t / 60.0)) + " min", {x - 40.0f, r.y - 26.0f, 80.0f, 20.0f},
             14.0f, kFaint, TextAnchor::MiddleCenter);
    }
    list.AddRect({r.x, r.yMax() + 8.0f, 14.0f, 14.0f}, color, 3.0f);
    Text(list, title, {r.x + 22.0f, r.yMax() + 4.0f, r.width - 22.0f, 22.0f}, 19.0f, kInk);
}

// The balance as a step line: it holds each sample's value until the next one.
void DrawSeries(DrawList2D& list, const Axes& a, const std::vector<EconomySample>& samples, bool coins,
                Color color) {
    // Written as i + 1 < size because size - 1 would wrap around on an empty list. With fewer than
    // two samples no line is drawn.
    for (std::size_t i = 0; i + 1 < samples.size(); ++i) {
        const double v0 = coins ? samples[i].coins : samples[i].tickets;
        const double v1 = coins ? samples[i + 1].coins : samples[i + 1].tickets;
        const float x0 = a.X(samples[i].seconds), x1 = a.X(samples[i + 1].seconds);
        const float y0 = a.Y(v0), y1 = a.Y(v1);
        // Samples closer together than a pixel still leave a mark one pixel wide.
        list.AddRect({x0, y0 - kLine * 0.5f, std::max(x1 - x0, 1.0f), kLine}, color);
        // The riser stands at the later sample's time. With 40 coins at 10 s and 60 at 20 s, the
        // line runs level at 40 and climbs to 60 at 20 s. Taking the lower end and the absolute
        // height makes falls work like rises.
        if (y1 != y0) list.AddRect({x1 - kLine * 0.5f, std::min(y0, y1), kLine, std::fabs(y1 - y0)}, color);
    }
}

void DrawCoinChart(DrawList2D& list, const Axes& a, const EconomySummary& s) {
    // The axes must come first because they fill the panel; the balance line is drawn last so that
    // ticks and unlock lines do not cover it.
    DrawAxes(list, a, "Coins (" + Grouped(s.coinsStart) + " to " + Grouped(s.coinsEnd) + ")", kGold);
    Text(list, "ticks along the foot: shows; lines across: unlocks",
         {a.area.xMax() - 420.0f, a.area.yMax() + 4.0f, 420.0f, 22.0f}, 14.0f, kFaint,
         TextAnchor::MiddleRight);
    // Each show: a short tick along the foot of the chart.
    for (const ShowRecord& show : s.shows)
        list.AddRect({a.X(show.seconds) - 1.0f, a.area.y, 2.0f, 10.0f}, kFaint);
    // Each unlock: a line across the chart, named at its top.
    int row = 0;
    for (const UnlockRecord& u : s.unlocks) {
        // A negative time means the unlock has no moment in this run to mark, and it takes no
        // label row either.
        if (u.seconds < 0) continue;
        const float x = a.X(u.seconds);
        list.AddRect({x - 1.0f, a.area.y, 2.0f, a.area.height}, kUnlock);
        // Labels cycle through four heights 18 pixels apart, so unlocks close in time stay
        // readable; the fifth one drawn is back at the top height.
        Text(list, u.name,
             {x + 4.0f, a.area.yMax() - 22.0f - 18.0f * static_cast<float>(row % 4), 220.0f, 18.0f}, 13.0f,
             kUnlock);
        ++row;
    }
    DrawSeries(list, a, s.samples, true, kGold);
}

// ---- the side column ----

// A row of one figure: its name on the left, its value on the right, an optional bar below.
float Figure(DrawList2D& list, float x, float y, float width, const std::string& name,
             const std::string& value, Color color = kInk) {
    Text(list, name, {x, y - 22.0f, width * 0.7f, 22.0f}, 16.0f, kInk);
    Text(list, value, {x + width * 0.5f, y - 22.0f, width * 0.5f, 22.0f}, 16.0f, color,
         TextAnchor::MiddleRight);
    // The y passed down the column is the top edge of the next row. It falls as rows are added,
    // since the origin is at the bottom left, and a caller must carry the returned value on or
    // rows will overlap.
    return y - 24.0f;
}

// Takes 34 pixels in all, which leaves 5 below the rule before the first row.
float Heading(DrawList2D& list, float x, float y, float width, const std::string& text) {
    Text(list, text, {x, y - 26.0f, width, 24.0f}, 19.0f, kInk);
    list.AddRect({x, y - 29.0f, width, 1.0f}, kGrid);
    return y - 34.0f;
}

// Fills the column from the top down, with y as the one cursor shared by the sections, so a
// section's position depends on how many rows came before it.
void DrawSide(DrawList2D& list, Rect2D r, const EconomySummary& s) {
    float y = r.yMax();
    const float x = r.x, w = r.width;
    y = Heading(list, x, y, w, "Shows");
    char perHour[32];
    std::snprintf(perHour, sizeof perHour, "%.1f", s.ShowsPerHour());
    y = Figure(list, x, y, w, "per hour in the cinema", perHour);
    y = Figure(list, x, y, w, "started", Grouped(static_cast<long long>(s.shows.size())));
    y -= 10.0f;

    y = Heading(list, x, y, w, "Customers");
    y = Figure(list, x, y, w, "arrived", Grouped(s.customersArrived));
    y = Figure(list, x, y, w, "served", Grouped(s.customersServed), kGood);
    y = Figure(list, x, y, w, "turned away (a sad face)", Grouped(s.customersTurnedAway), kBad);
    // The bar compares customers with an outcome, not all arrivals: 30 served and 10 turned away
    // make it three quarters green. The minimum of 1 avoids dividing by zero when nobody has been
    // served or turned away.
    const int finished = std::max(1, s.customersServed + s.customersTurnedAway);
    const float served = w * static_cast<float>(s.customersServed) / static_cast<float>(finished);
    list.AddRect({x, y - 12.0f, served, 10.0f}, kGood);
    // With no outcomes yet, the served part has no width and the whole bar shows in the grid
    // colour.
    list.AddRect({x + served, y - 12.0f, w - served, 10.0f}, s.customersTurnedAway > 0 ? kBad : kGrid);
    y -= 24.0f;

    y = Heading(list, x, y, w, "Stands: stock-outs, time empty");
    for (const StandRecord& stand : s.stands) {
        y = Figure(list, x, y, w, stand.name, Grouped(stand.turnedAway) + " sad",
                   stand.turnedAway ? kBad : kInk);
        for (const StockRecord& stock : stand.stocks) {
            const std::string value =
                stock.opened ? Grouped(stock.stockOuts) + " out, " + ClockText(stock.secondsEmpty)
                             : "never stocked";
            // The indent is taken off the width too, so the values keep the same right edge as the
            // stand's row.
            y = Figure(list, x + 16.0f, y, w - 16.0f, stock.kind, value, kFaint);
        }
    }
    y -= 10.0f;

    y = Heading(list, x, y, w, "Coins by source");
    // Starts at 1 so that the bars below never divide by zero, even when all amounts are 0.
    int largest = 1;
    for (const auto& [name, amount] : s.coinSources) largest = std::max(largest, std::abs(amount));
    int unattributed = 0;
    // The sum is signed, so +50 and -50 cancel out and show as 0.
    for (const UnattributedChange& u : s.unattributed) unattributed += u.amount;
    for (const auto& [name, amount] : s.coinSources) {
        y = Figure(list, x, y, w, name, Grouped(amount), amount < 0 ? kBad : kInk);
        // Lengths are relative to the largest amount by size, whatever its sign: with 400 and
        // -100, the first bar fills the width and the second a quarter of it, in red.
        const float bar = w * static_cast<float>(std::abs(amount)) / static_cast<float>(largest);
        list.AddRect({x, y - 6.0f, std::max(bar, 1.0f), 5.0f}, amount < 0 ? kBad : kGold);
        // Room for the bar, which lies under the row that Figure has already stepped past.
        y -= 8.0f;
    }
    y = Figure(list, x, y, w, "unattributed", Grouped(unattributed), unattributed ? kBad : kGood);
    y -= 10.0f;

    y = Heading(list, x, y, w, "Unlocks (time in the cinema)");
    for (const UnlockRecord& u : s.unlocks) {
        // Stops once fewer than 20 pixels remain above the column's foot; the unlocks left over
        // are not listed.
        if (y < r.y + 20.0f) break;
        // beforeRun is tested first and wins whatever seconds holds. The time shown is
        // cinemaSeconds, while the chart places the same unlock by seconds.
        const std::string when = u.beforeRun     ? "before the run"
                                 : u.seconds < 0 ? "not yet"
                                                 : ClockText(u.cinemaSeconds);
        y = Figure(list, x, y, w, u.name, when, u.seconds < 0 && !u.beforeRun ? kFaint : kUnlock);
    }
}

}  // namespace

std::string ClockText(double seconds) {
    // Rounding comes before the split into fields, so 59.6 seconds reads 1:00 and not 0:60, and
    // 3599.5 already takes the form with hours. Negative times read 0:00.
    const long total = std::lround(std::max(0.0, seconds));
    char text[32];
    if (total >= 3600)
        std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", total / 3600, total / 60 % 60, total % 60);
    else
        std::snprintf(text, sizeof text, "%ld:%02ld", total / 60, total % 60);
    return text;
}

// At 1280 by 900 the coin chart spans 378 to 774 pixels in height and the Tickets chart 63 to 279.
// The 99 pixels between them hold the Tickets title and the coin chart's minute labels.
PlotLayout LayoutOf(int width, int height) {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // The left margin has to hold the value labels, which DrawAxes starts 70 pixels left of the
    // chart.
    const float left = 90.0f, chartWidth = w * 0.64f - left;
    PlotLayout l;
    l.coins = {left, h * 0.42f, chartWidth, h * 0.44f};
    l.tickets = {left, h * 0.07f, chartWidth, h * 0.24f};
    return l;
}

Gfx::FrameDrawData PlotFrame(const EconomySummary& s, int width, int height) {
    Gfx::FrameDrawData frame;
    DrawList2D& list = frame.AddOverlay();
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    list.AddRect({0, 0, w, h}, kPaper);

    const PlotLayout layout = LayoutOf(width, height);
    char title[200];
    std::snprintf(title, sizeof title, "Cinema economy: %s of play%s, %zu shows",
                  ClockText(s.seconds).c_str(), s.bot ? " by the bot" : "", s.shows.size());
    Text(list, title, {layout.coins.x, h - 48.0f, w * 0.9f, 34.0f}, 28.0f, kInk);

    double top = 10;
    // The scale follows the highest sample, not the start or end balance, so a peak in mid-run
    // still fits.
    for (const EconomySample& p : s.samples) top = std::max(top, static_cast<double>(p.coins));
    // A run of no length would otherwise make Axes::X divide by zero.
    const double seconds = std::max(1.0, s.seconds);
    DrawCoinChart(list, {layout.coins, seconds, NiceCeiling(top)}, s);

    double ticketTop = 10;
    for (const EconomySample& p : s.samples) ticketTop = std::max(ticketTop, static_cast<double>(p.tickets));
    // Both charts use the same seconds and the same left edge and width, so a moment lies at the
    // same x in each.
    const Axes tickets{layout.tickets, seconds, NiceCeiling(ticketTop)};
    DrawAxes(list, tickets,
             s.hasTickets ? "Tickets (" + Grouped(s.ticketsStart) + " to " + Grouped(s.ticketsEnd) + ")"
                          : "Tickets (not in this game)",
             kTicketBlue);
    // Without Tickets the empty chart and its title stay, so the layout does not change.
    if (s.hasTickets) DrawSeries(list, tickets, s.samples, false, kTicketBlue);

    const float sideX = layout.coins.xMax() + 50.0f;
    // At the default size the column is about 381 pixels wide and its top is at 840, below the
    // title's box, which starts at 852.
    DrawSide(list, {sideX, 20.0f, w - sideX - 30.0f, h - 80.0f}, s);
    return frame;
}

// ---- rendering ----

bool WritePlot(const EconomySummary& s, const std::string& path, int width, int height) {
    std::unique_ptr<Backend> offscreen = CreateBackend(BackendKind::Offscreen);
    BackendOptions options;
    options.width = width;
    options.height = height;
    options.highDpi = false;
    if (!offscreen->Init(options)) {
        Debug::LogError("Economy report: no OpenGL context for " + path + " (" + offscreen->initError() +
                        ")");
        return false;
    }
    offscreen->Render(PlotFrame(s, width, height));
    // The frame has to be read back while the context still exists; the PNG is then written from
    // this image after Shutdown.
    const Gfx::Image image = offscreen->CaptureFrame();
    offscreen->Shutdown();
    return Gfx::WritePng(image, path);
}

}  // namespace Report
