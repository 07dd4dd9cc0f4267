// Two bar charts on one page sharing the levels' columns: the funnel above, the drop-off below.
#include "app/analytics_chart.h"

#include <algorithm>
#include <cstdio>

#include "app/pixel_canvas.h"

namespace {

using engine::Color32;

// Both plots share the horizontal span from kLeft to kWidth - kRight, 1270 pixels wide, so a
// level's bars in the two charts line up. y grows downward: each Bottom is the baseline that its
// bars rise from, and Bottom minus Top is the tallest bar, 385 pixels for the funnel and 150 for
// the drop-off.
constexpr int kWidth = 1400;
constexpr int kHeight = 900;
constexpr int kLeft = 90;
constexpr int kRight = 40;
constexpr int kFunnelTop = 175;
constexpr int kFunnelBottom = 560;
constexpr int kDropTop = 690;
constexpr int kDropBottom = 840;

constexpr Color32 kPaper{255, 255, 255, 255};
constexpr Color32 kInk{33, 37, 41, 255};
constexpr Color32 kFaint{134, 142, 150, 255};
constexpr Color32 kRule{222, 226, 230, 255};
constexpr Color32 kStarted{165, 200, 236, 255};
constexpr Color32 kFinished{31, 119, 180, 255};
constexpr Color32 kStopped{214, 39, 40, 255};

std::string fixed2(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

// Scales `value` so that `most` fills `space`, rounding to the nearest pixel: 3 of 8 in 385 pixels
// is 144.375, so 144. A zero `most` gives no bar instead of a division by zero.
int barHeight(std::int64_t value, std::int64_t most, int space) {
  return most == 0 ? 0 : static_cast<int>(static_cast<double>(value) * space / static_cast<double>(most) + 0.5);
}

void legend(PixelCanvas& canvas, int x, int y, Color32 color, const std::string& label) {
  canvas.fillRect(x, y - 14, 18, 18, color);
  canvas.text(label, static_cast<float>(x + 26), static_cast<float>(y), 18, kInk);
}

// Horizontal rules at round numbers, labelled on the left.
void axis(PixelCanvas& canvas, int top, int bottom, std::int64_t most) {
  // A quarter of `most`, rounded up, keeps it to five rules at most: 10 gives a step of 3 and
  // rules at 0, 3, 6 and 9. The floor of 1 matters because a zero step would never end the loop.
  const std::int64_t step = std::max<std::int64_t>(1, (most + 3) / 4);
  for (std::int64_t value = 0; value <= most; value += step) {
    const int y = bottom - barHeight(value, most, bottom - top);
    canvas.fillRect(kLeft, y, kWidth - kLeft - kRight, 1, kRule);
    canvas.text(std::to_string(value), kLeft - 10, static_cast<float>(y + 6), 16, kFaint, 1.0f);
  }
}

}  // namespace

bool writeFunnelChart(const Funnel& funnel, const std::filesystem::path& file, std::string& error) {
  PixelCanvas canvas(kWidth, kHeight, kPaper);
  // Fonts come first, so a missing font ends the call before anything is drawn or written.
  if (!canvas.loadFonts(error)) return false;
  canvas.text("Players per level", kLeft, 56, 34, kInk, 0.0f, true);
  canvas.text(std::to_string(funnel.installs) + " installs, " + std::to_string(funnel.events) + " events" +
                  (funnel.dropped ? ", " + std::to_string(funnel.dropped) + " dropped unsent" : ""),
              kLeft, 92, 20, kFaint);
  legend(canvas, kLeft, 130, kStarted, "started the level");
  legend(canvas, kLeft + 230, 130, kFinished, "finished it");
  legend(canvas, kLeft + 400, 130, kStopped, "stopped playing after failing it");

  // Starting at 1 keeps both scales usable for a funnel without levels or without failures: the
  // axes then run from 0 to 1 and the bars have no height.
  std::int64_t most = 1;
  std::int64_t mostStopped = 1;
  for (const auto& [mission, level] : funnel.levels) {
    most = std::max(most, level.startedInstalls);
    mostStopped = std::max(mostStopped, level.stoppedHere);
  }
  // The drop-off has its own scale, since the installs stopping at a level can be far fewer than
  // those starting it. Bar heights therefore compare within one chart, not between the two.
  axis(canvas, kFunnelTop, kFunnelBottom, most);
  canvas.text("where players stop", kLeft, kDropTop - 36, 22, kInk, 0.0f, true);
  axis(canvas, kDropTop, kDropBottom, mostStopped);

  // At least one column, so an empty funnel does not divide by zero below.
  const int count = std::max<int>(1, static_cast<int>(funnel.levels.size()));
  const float column = static_cast<float>(kWidth - kLeft - kRight) / static_cast<float>(count);
  // Two bars of 30% each leave 40% of the column as a gap. Five levels give columns of 254 pixels
  // and bars of 76; a single level would give 381 and is held to 90.
  const int bar = std::clamp(static_cast<int>(column * 0.3f), 4, 90);
  int index = 0;
  for (const auto& [mission, level] : funnel.levels) {
    // The column's centre, where the started and finished bars meet. With five levels the first is
    // at 90 + 127 = 217.
    const int middle = kLeft + static_cast<int>(column * (static_cast<float>(index++) + 0.5f));
    const int started = barHeight(level.startedInstalls, most, kFunnelBottom - kFunnelTop);
    const int finished = barHeight(level.finishedInstalls, most, kFunnelBottom - kFunnelTop);
    canvas.fillRect(middle - bar, kFunnelBottom - started, bar, started, kStarted);
    canvas.fillRect(middle, kFunnelBottom - finished, bar, finished, kFinished);
    canvas.text(std::to_string(level.startedInstalls), static_cast<float>(middle - bar / 2),
                static_cast<float>(kFunnelBottom - started - 8), 16, kInk, 0.5f);
    // Whole percent, rounded down: 2 of 3 shows as 66%. A level nobody started gets no share,
    // which also avoids dividing by zero.
    const std::string share =
        level.startedInstalls ? " (" + std::to_string(level.finishedInstalls * 100 / level.startedInstalls) + "%)" : "";
    canvas.text(std::to_string(level.finishedInstalls) + share, static_cast<float>(middle + bar / 2),
                static_cast<float>(kFunnelBottom - finished - 8), 16, kInk, 0.5f);
    canvas.text(level.map.empty() ? "level " + std::to_string(mission) : level.map, static_cast<float>(middle),
                kFunnelBottom + 28, 18, kInk, 0.5f, true);
    // Without attempts there is no rate to show, so the line is left out.
    if (level.attempts > 0)
      canvas.text(fixed2(static_cast<double>(level.failures) / static_cast<double>(level.attempts)) + " fails/attempt",
                  static_cast<float>(middle), kFunnelBottom + 52, 15, kFaint, 0.5f);

    const int stopped = barHeight(level.stoppedHere, mostStopped, kDropBottom - kDropTop);
    canvas.fillRect(middle - bar / 2, kDropBottom - stopped, bar, stopped, kStopped);
    canvas.text(std::to_string(level.stoppedHere), static_cast<float>(middle), static_cast<float>(kDropBottom - stopped - 8),
                16, kInk, 0.5f);
    canvas.text(level.map.empty() ? "level " + std::to_string(mission) : level.map, static_cast<float>(middle),
                kDropBottom + 26, 16, kFaint, 0.5f);
  }
  return canvas.writePng(file, error);
}
