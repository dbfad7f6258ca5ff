// A signal history into its plot, with the span in words.
#include "pages/HistoryView.h"

#include <array>
#include <span>

#include "records/FixedText.h"

namespace wlan {

void showHistory(ui::HistoryPlot& plot, const SignalHistory& history, const Texts& texts,
                 std::uint64_t nominalSeconds) {
    std::array<ui::PlotPoint, SignalHistory::kCapacity> points{};
    for (int index = 0; index < history.count(); ++index) {
        const HistoryPoint point = history.point(index);
        points[static_cast<std::size_t>(index)] = {point.signal, point.quality};
    }
    plot.setPoints(
        std::span<const ui::PlotPoint>(points.data(), static_cast<std::size_t>(history.count())));
    // As long as the points really stand for, when they come slower than planned.
    std::uint64_t seconds = (history.spanMs() + 500) / 1000;
    if (seconds == 0) {
        seconds = nominalSeconds;
    }
    FixedText<16> span;
    // Hours from 90 minutes on, and a whole hour as one ("1 h", as the Status page's span reads).
    if (seconds >= 5400 || (seconds >= 3600 && seconds % 3600 == 0)) {
        span.appendDecimal(static_cast<std::uint32_t>((seconds + 1800) / 3600))
            .append(' ')
            .append(texts[TextId::HistoryHours]);
    } else if (seconds >= 90) {
        span.appendDecimal(static_cast<std::uint32_t>((seconds + 30) / 60))
            .append(' ')
            .append(texts[TextId::HistoryMinutes]);
    } else {
        span.appendDecimal(static_cast<std::uint32_t>(seconds))
            .append(' ')
            .append(texts[TextId::HistorySeconds]);
    }
    plot.setSpanText(span);
}

}  // namespace wlan
