// The history plot: an owner-drawn static the page asks to paint. Two lines over a white field
// with a legend along its top, broken where a point has no reading; when the plot has a note,
// the note in the middle instead of the lines. The lines differ by colour and by dash (the
// second is dashed), so that they keep apart without colour; under a high-contrast scheme
// they take the scheme's colours. A marked level (a peak held) is a dotted line in the text's
// colour with a pointer at its right end. The window text is the note, so that it can be read
// from outside like any label's.
#include "ui/win32/Win32Binding.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "ui/win32/BindingDetail.h"
#include "ui/win32/NativeText.h"

namespace wlan::ui::win32 {
using namespace detail;

namespace {

using UniquePen = Unique<HPEN, ReleaseGdiObject>;

// The two lines' colours: blue and orange stay apart also for most colour-blind eyes; under a
// high-contrast scheme, its text and hot-track colours.
constexpr std::array<COLORREF, 2> kLineColours = {RGB(0, 84, 196), RGB(232, 118, 0)};
constexpr std::array<int, 2> kContrastLineColours = {COLOR_WINDOWTEXT, COLOR_HOTLIGHT};
// Design lengths, at 96 DPI.
constexpr int kLineWidth = 2;
constexpr int kDash = 6;
constexpr int kDashGap = 3;
constexpr int kLegendSwatch = 16;
constexpr int kPadding = 4;
constexpr int kMarkPointer = 5;

int readingOf(const PlotPoint& point, int line) {
    return line == 0 ? point.first : point.second;
}

// The pen of line 0 (solid) or 1 (dashed).
UniquePen linePen(int line, bool contrast, const DpiScale& scale) {
    const auto index = static_cast<std::size_t>(line);
    const COLORREF colour =
        contrast ? GetSysColor(kContrastLineColours[index]) : kLineColours[index];
    if (line == 0) {
        return UniquePen(CreatePen(PS_SOLID, scale(kLineWidth), colour));
    }
    const LOGBRUSH brush{BS_SOLID, colour, 0};
    const DWORD dashes[] = {static_cast<DWORD>(scale(kDash)), static_cast<DWORD>(scale(kDashGap))};
    return UniquePen(ExtCreatePen(PS_GEOMETRIC | PS_USERSTYLE | PS_ENDCAP_FLAT | PS_JOIN_ROUND,
                                  static_cast<DWORD>(scale(kLineWidth)), &brush, 2, dashes));
}

void paintPlot(const HistoryPlot& plot, HDC dc, const RECT& whole, HFONT font,
               const DpiScale& scale, bool contrast) {
    const int swatch = scale(kLegendSwatch);
    const int padding = scale(kPadding);
    FillRect(dc, &whole, GetSysColorBrush(COLOR_WINDOW));
    drawFrame(dc, whole, GetSysColorBrush(COLOR_BTNSHADOW));
    std::optional<SelectedObject> selectedFont;
    if (font != nullptr) {
        selectedFont.emplace(dc, font);
    }
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));

    // The time span at the right of the top row, in grey; the legend before it: a short stroke
    // in each line's colour and its name.
    RECT sample{0, 0, 0, 0};
    DrawTextA(dc, "Ag", -1, &sample, DT_SINGLELINE | DT_NOPREFIX | DT_CALCRECT);
    const int legendHeight = sample.bottom - sample.top + 2;
    const int legendMiddle = whole.top + 1 + legendHeight / 2;
    NativeText span(plot.spanText());
    RECT spanArea{whole.left, whole.top + 1, whole.right - padding, whole.top + 1 + legendHeight};
    RECT spanSize = spanArea;
    DrawTextA(dc, span.c_str(), -1, &spanSize, DT_SINGLELINE | DT_NOPREFIX | DT_CALCRECT);
    const int legendRight = whole.right - padding - (spanSize.right - spanSize.left) - 2 * padding;
    SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    DrawTextA(dc, span.c_str(), -1, &spanArea, DT_SINGLELINE | DT_NOPREFIX | DT_VCENTER | DT_RIGHT);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    int x = whole.left + padding;
    for (int line = 0; line < 2; ++line) {
        // A plot of one line names no second one: no stroke without a name.
        if (plot.legend(line).empty()) {
            continue;
        }
        UniquePen pen = linePen(line, contrast, scale);
        SelectedObject selectedPen(dc, pen.get());
        const POINT stroke[] = {{x, legendMiddle}, {x + swatch, legendMiddle}};
        Polyline(dc, stroke, 2);
        x += swatch + padding;
        NativeText name(plot.legend(line));
        RECT label{x, whole.top + 1, legendRight, whole.top + 1 + legendHeight};
        RECT measured = label;
        DrawTextA(dc, name.c_str(), -1, &measured, DT_SINGLELINE | DT_NOPREFIX | DT_CALCRECT);
        DrawTextA(dc, name.c_str(), -1, &label,
                  DT_SINGLELINE | DT_NOPREFIX | DT_VCENTER | DT_END_ELLIPSIS);
        x = measured.right + 3 * padding;
    }

    // The scale at the left: 100, 50 and 0 beside the heights they stand for.
    RECT scaleSize{0, 0, 0, 0};
    DrawTextA(dc, "100", -1, &scaleSize, DT_SINGLELINE | DT_NOPREFIX | DT_CALCRECT);
    const int scaleWidth = scaleSize.right - scaleSize.left;
    const int textHeight = scaleSize.bottom - scaleSize.top;
    const RECT lines{whole.left + 2 * padding + scaleWidth, whole.top + legendHeight + padding,
                     whole.right - padding, whole.bottom - padding};
    const int spanY = lines.bottom - lines.top - 1;
    // A faint line at each mark, to read the values by (under high contrast the button face can
    // be the field's own colour).
    SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    for (const auto& [value, text] :
         {std::pair{100, "100"}, std::pair{50, "50"}, std::pair{0, "0"}}) {
        const int y = lines.bottom - 1 - spanY * value / 100;
        const RECT mark{lines.left, y, lines.right, y + 1};
        FillRect(dc, &mark, GetSysColorBrush(contrast ? COLOR_GRAYTEXT : COLOR_BTNFACE));
        // The text centred on its height, kept within the plot's frame.
        const LONG top =
            std::clamp<LONG>(y - textHeight / 2, whole.top + 1, whole.bottom - 1 - textHeight);
        RECT label{whole.left + padding, top, whole.left + padding + scaleWidth, top + textHeight};
        DrawTextA(dc, text, -1, &label, DT_SINGLELINE | DT_NOPREFIX | DT_RIGHT);
    }
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));

    if (!plot.note().empty()) {
        NativeText note(plot.note());
        RECT noteArea = lines;
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
        DrawTextA(dc, note.c_str(), -1, &noteArea,
                  DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
        return;
    }
    // The newest point at the right edge, one step per point of the full history, so that a
    // young history grows from the right as a chart recorder's.
    const int spanX = lines.right - lines.left - 1;
    const int first = HistoryPlot::kCapacity - plot.count();
    for (int line = 0; line < 2; ++line) {
        // A plot of one line names no second one: no stroke without a name.
        if (plot.legend(line).empty()) {
            continue;
        }
        UniquePen pen = linePen(line, contrast, scale);
        SelectedObject selectedPen(dc, pen.get());
        // Each run between gaps in one stroke, so that the dashes go on along it.
        std::array<POINT, HistoryPlot::kCapacity + 1> run{};
        int used = 0;
        auto stroke = [&] {
            if (used == 1) {
                run[1] = {run[0].x + 1, run[0].y};  // a lone point shows as a dot
                used = 2;
            }
            if (used > 1) {
                Polyline(dc, run.data(), used);
            }
            used = 0;
        };
        for (int index = 0; index < plot.count(); ++index) {
            const int reading = readingOf(plot.point(index), line);
            if (reading < 0) {
                stroke();  // a gap: the line breaks here
                continue;
            }
            const int px = lines.left + spanX * (first + index) / (HistoryPlot::kCapacity - 1);
            run[static_cast<std::size_t>(used++)] = {px, lines.bottom - 1 - spanY * reading / 100};
        }
        stroke();
    }
    if (plot.mark() >= 0 && plot.mark() <= 100) {
        const COLORREF text = GetSysColor(COLOR_WINDOWTEXT);
        const int y = lines.bottom - 1 - spanY * plot.mark() / 100;
        UniquePen dotted(CreatePen(PS_DOT, 1, text));
        SelectedObject selectedPen(dc, dotted.get());
        const POINT across[] = {{lines.left, y}, {lines.right, y}};
        Polyline(dc, across, 2);
        // The pointer filled line by line: no function beyond those the lines use.
        UniquePen solid(CreatePen(PS_SOLID, 1, text));
        SelectedObject solidPen(dc, solid.get());
        const int pointer = scale(kMarkPointer);
        for (int row = -pointer; row <= pointer; ++row) {
            const POINT part[] = {{lines.right - (pointer - (row < 0 ? -row : row)), y + row},
                                  {lines.right, y + row}};
            Polyline(dc, part, 2);
        }
    }
}

}  // namespace

void Win32Binding::createHistoryPlot(Native& native) {
    subclass(createChild(native, WC_STATICA, SS_OWNERDRAW, 0));
    pushCaption(native, static_cast<HistoryPlot&>(*native.component).note());
}

void Win32Binding::historyPlotChanged(Native& native, Aspect aspect) {
    if (aspect != Aspect::Points || native.hwnd == nullptr) {
        return;
    }
    pushCaption(native, static_cast<HistoryPlot&>(*native.component).note());
    InvalidateRect(native.hwnd, nullptr, FALSE);
}

void Win32Binding::drawHistoryPlot(Native& native, HDC target, const RECT& area) {
    const auto& plot = static_cast<HistoryPlot&>(*native.component);
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    if (width <= 4 * scale_(kPadding) || height <= 4 * scale_(kPadding)) {
        return;
    }
    paintBuffered(target, area, [&](HDC dc, const RECT& field) {
        paintPlot(plot, dc, field, font_.get(), scale_, highContrast_);
    });
}

}  // namespace wlan::ui::win32
