// The channel chart: an owner-drawn static the page asks to paint. One column per bar it is
// given: the load as a bar with its value above it and the bar's number below; bars that may not
// be chosen hatched in grey, the marked one in green on a pale green column with its number
// framed, the outline (the own network) in orange beside its bar, as high as its value. Hatch,
// frame and outline keep their meaning without colour; under a high-contrast scheme the colours
// are the scheme's. The window text says all of it in words, so that it can be read from outside
// like any label's.
#include <algorithm>
#include <array>
#include <charconv>
#include <optional>

#include "ui/win32/BindingDetail.h"
#include "ui/win32/NativeText.h"
#include "ui/win32/Win32Binding.h"

namespace wlan::ui::win32 {
using namespace detail;

namespace {

using UniquePen = Unique<HPEN, ReleaseGdiObject>;

constexpr COLORREF kLoadColour = RGB(0, 84, 196);
constexpr COLORREF kBarredColour = RGB(176, 176, 176);
constexpr COLORREF kSuggestedColour = RGB(0, 150, 60);
// Behind the suggested channel's column, so that it stands out also with no load to show.
constexpr COLORREF kSuggestedBand = RGB(214, 240, 220);
constexpr COLORREF kOwnColour = RGB(232, 118, 0);

// The chart's colours, its own or a high-contrast scheme's.
struct ChartColours {
    COLORREF load;
    COLORREF barred;
    COLORREF suggested;
    COLORREF own;
};
ChartColours chartColours(bool contrast) {
    if (contrast) {
        return {GetSysColor(COLOR_WINDOWTEXT), GetSysColor(COLOR_GRAYTEXT),
                GetSysColor(COLOR_HIGHLIGHT), GetSysColor(COLOR_HOTLIGHT)};
    }
    return {kLoadColour, kBarredColour, kSuggestedColour, kOwnColour};
}
// Design lengths, at 96 DPI.
constexpr int kPadding = 4;
constexpr int kOwnLineWidth = 2;

// The text in words: "1:0 2:15 ... 14:0 allowed:1-11 own:6/85 suggested:11" (own:- and
// suggested:- when there is none). 16 bars of at most 5 digits and the rest fit in 224 bytes.
using ChartText = std::array<char, 224>;

class Appender {
  public:
    explicit Appender(ChartText& text) : text_(text) {}
    Appender& operator<<(std::string_view part) {
        const std::size_t room = text_.size() - 1 - used_;
        const std::size_t length = std::min(room, part.size());
        std::copy_n(part.data(), length, text_.data() + used_);
        used_ += length;
        text_[used_] = '\0';
        return *this;
    }
    Appender& operator<<(int number) {
        std::array<char, 12> digits{};
        const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), number).ptr;
        return *this << std::string_view(digits.data(),
                                         static_cast<std::size_t>(end - digits.data()));
    }
    std::string_view view() const { return {text_.data(), used_}; }

  private:
    ChartText& text_;
    std::size_t used_ = 0;
};

std::string_view chartText(const ChannelChart::State& state, ChartText& text) {
    Appender out(text);
    for (int i = 0; i < state.count; ++i) {
        out << (i > 0 ? " " : "") << state.first + i << ":"
            << state.load[static_cast<std::size_t>(i)];
    }
    out << " allowed:";
    if (state.firstAllowed > 0) {
        out << state.firstAllowed << "-" << state.lastAllowed;
    } else {
        out << "-";
    }
    out << " own:";
    if (state.own > 0) {
        out << state.own << "/" << state.ownLoad;
    } else {
        out << "-";
    }
    out << " suggested:";
    if (state.marked > 0) {
        out << state.marked;
    } else {
        out << "-";
    }
    return out.view();
}

void drawNumber(HDC dc, int number, RECT area, UINT format) {
    std::array<char, 12> digits{};
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), number).ptr;
    DrawTextA(dc, digits.data(), static_cast<int>(end - digits.data()), &area,
              format | DT_SINGLELINE | DT_NOPREFIX | DT_CENTER);
}

void paintChart(const ChannelChart& chart, HDC dc, const RECT& whole, HFONT font,
                const DpiScale& scale, bool contrast) {
    const ChartColours colours = chartColours(contrast);
    const ChannelChart::State& state = chart.state();
    const int padding = scale(kPadding);
    FillRect(dc, &whole, GetSysColorBrush(COLOR_WINDOW));
    drawFrame(dc, whole, GetSysColorBrush(COLOR_BTNSHADOW));
    std::optional<SelectedObject> selectedFont;
    if (font != nullptr) {
        selectedFont.emplace(dc, font);
    }
    SetBkMode(dc, TRANSPARENT);
    RECT sample{0, 0, 0, 0};
    DrawTextA(dc, "0", -1, &sample, DT_SINGLELINE | DT_NOPREFIX | DT_CALCRECT);
    const int textHeight = sample.bottom - sample.top;

    // Bars stand between a row of values above and a row of channel numbers below. The scale
    // reaches at least one full-strength access point, and more when the busiest channel does.
    const int top = whole.top + padding + textHeight;
    const int bottom = whole.bottom - padding - textHeight - 2;
    const int height = std::max(1, bottom - top);
    int most = 100;
    for (std::uint16_t load : state.load) {
        most = std::max<int>(most, load);
    }
    most = std::max(most, state.ownLoad);
    if (state.count == 0) {
        return;
    }
    const int columnWidth = (whole.right - whole.left - 2 * padding) / state.count;
    const int barWidth = std::max(2, columnWidth * 5 / 10);
    const RECT baseline{whole.left + padding, bottom, whole.right - padding, bottom + 1};
    FillRect(dc, &baseline, GetSysColorBrush(COLOR_BTNSHADOW));

    UniqueBrush loadBrush(CreateSolidBrush(colours.load));
    UniqueBrush barredBrush(CreateSolidBrush(colours.barred));
    UniqueBrush barredHatch(CreateHatchBrush(HS_BDIAGONAL, colours.barred));
    UniqueBrush suggestedBrush(CreateSolidBrush(colours.suggested));
    // (Under high contrast no band: the scheme has no pale colour to give it.)
    if (!contrast && state.marked > 0 && chart.shows(state.marked)) {
        UniqueBrush band(CreateSolidBrush(kSuggestedBand));
        const int left = whole.left + padding + (state.marked - state.first) * columnWidth;
        const RECT column{left, whole.top + 1, left + columnWidth, bottom};
        FillRect(dc, &column, band.get());
    }
    for (int i = 0; i < state.count; ++i) {
        const int bar = state.first + i;
        const int load = state.load[static_cast<std::size_t>(i)];
        const int left = whole.left + padding + i * columnWidth;
        const int barLeft = left + (columnWidth - barWidth) / 2 - barWidth / 4;
        const int barTop = bottom - height * load / most;
        const bool allowed = chart.allowed(bar);
        const bool suggested = bar == state.marked;
        if (load > 0) {
            const RECT filled{barLeft, std::min(barTop, bottom - 1), barLeft + barWidth, bottom};
            if (allowed || suggested) {
                FillRect(dc, &filled, suggested ? suggestedBrush.get() : loadBrush.get());
            } else {
                // Hatched in a frame: not allowed, whatever the colours.
                FillRect(dc, &filled, barredHatch.get());
                drawFrame(dc, filled, barredBrush.get());
            }
        }
        SetTextColor(dc, GetSysColor(allowed ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
        drawNumber(dc, load,
                   RECT{left, std::min(barTop, bottom) - textHeight, left + columnWidth,
                        std::min(barTop, bottom)},
                   DT_BOTTOM);
        const RECT number{left, bottom + 2, left + columnWidth, bottom + 2 + textHeight};
        if (suggested && contrast) {
            // The scheme's own pair for what is chosen, whose contrast it promises.
            FillRect(dc, &number, suggestedBrush.get());
            SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        } else if (suggested) {
            SetTextColor(dc, colours.suggested);
            drawFrame(dc, number, suggestedBrush.get());
        }
        drawNumber(dc, bar, number, DT_TOP);
    }
    if (state.own > 0 && chart.shows(state.own)) {
        // Apart from the load: an outline to the right of its bar.
        const int left = whole.left + padding + (state.own - state.first) * columnWidth;
        const int ownLeft = left + (columnWidth - barWidth) / 2 - barWidth / 4 + barWidth + 1;
        const int ownWidth = std::max(2, barWidth / 2);
        const int ownTop = bottom - height * state.ownLoad / most;
        UniquePen pen(CreatePen(PS_SOLID, scale(kOwnLineWidth), colours.own));
        SelectedObject selectedPen(dc, pen.get());
        SelectedObject hollow(dc, GetStockObject(HOLLOW_BRUSH));
        Rectangle(dc, ownLeft, std::min(ownTop, bottom - 2), ownLeft + ownWidth, bottom + 1);
    }
}

}  // namespace

void Win32Binding::createChannelChart(Native& native) {
    subclass(createChild(native, WC_STATICA, SS_OWNERDRAW, 0));
    ChartText text{};
    pushCaption(native, chartText(static_cast<ChannelChart&>(*native.component).state(), text));
}

void Win32Binding::channelChartChanged(Native& native, Aspect aspect) {
    if (aspect != Aspect::Points || native.hwnd == nullptr) {
        return;
    }
    ChartText text{};
    pushCaption(native, chartText(static_cast<ChannelChart&>(*native.component).state(), text));
    InvalidateRect(native.hwnd, nullptr, FALSE);
}

void Win32Binding::drawChannelChart(Native& native, HDC target, const RECT& area) {
    const auto& chart = static_cast<ChannelChart&>(*native.component);
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    if (width <= 4 * scale_(kPadding) || height <= 4 * scale_(kPadding)) {
        return;
    }
    paintBuffered(target, area, [&](HDC dc, const RECT& field) {
        paintChart(chart, dc, field, font_.get(), scale_, highContrast_);
    });
}

}  // namespace wlan::ui::win32
