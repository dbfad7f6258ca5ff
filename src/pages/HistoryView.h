#pragma once
// A signal history shown in a plot: its points, and the time span they stand for in words
// ("2 min", "12 s"), for the Status page's history and the alignment view's.
#include "app/Texts.h"
#include "core/SignalHistory.h"
#include "ui/Controls.h"

namespace wlan {

// `nominalSeconds`: the span to name while the history cannot say (fewer than two points).
void showHistory(ui::HistoryPlot& plot, const SignalHistory& history, const Texts& texts,
                 std::uint64_t nominalSeconds);

}  // namespace wlan
