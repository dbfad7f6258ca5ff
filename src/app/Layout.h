#pragma once
// Where each control of the main window stands, in pixels: controls on a page relative to
// that page's client area, the others relative to the window's client area. The places are the
// rows of the control table (app/ControlIds.h); this file holds the columns they share. The window
// itself is 458 x 393 outside; the run-time font is the icon-title font at 10 points.
#include "app/ControlIds.h"
#include "ui/Controls.h"

namespace wlan::layout {
using ui::Rect;

// Tab sheets and menu items have no place of their own.
inline constexpr Rect kNoBounds{};

// Status page.
inline constexpr int kStatusLabelX = 16, kStatusLabelW = 128, kStatusValueX = 150,
                     kStatusValueW = 270;
// The bars leave room at their right for the Tone box and the Record button.
inline constexpr int kStatusBarW = 150, kStatusSideX = 308, kStatusSideW = 112;

// Counter page: Tx values in the left value column, Rx in the right one.
inline constexpr int kCounterCaptionX = 24, kCounterCaptionW = 160;
inline constexpr int kTxX = 196, kRxX = 310, kValueW = 100;

// Configuration page.
inline constexpr int kConfigLabelX = 16, kConfigLabelW = 190, kConfigFieldX = 210,
                     kConfigFieldW = 220;
// The number fields beside the threshold track bars.
inline constexpr int kThresholdFieldX = 380, kThresholdFieldW = 50;

// Encryption page.
inline constexpr int kKeyLabelX = 20, kKeyEditX = 100, kKeyTop = 74, kKeyStep = 26;
inline constexpr Rect KeyLabel(int n) {
    return {kKeyLabelX, kKeyTop + 3 + kKeyStep * n, kKeyEditX - kKeyLabelX, 20};
}
inline constexpr Rect KeyEdit(int n) {
    return {kKeyEditX, kKeyTop + kKeyStep * n, 320, 24};
}

// About page.
inline constexpr Rect CopyRightLabel(int n) {
    return {16, 54 + 20 * n, 404, 20};
}

// layout::Name: the place of each row of the control table.
#define WLAN_LAYOUT_ROW(name, Type, page, bounds, ...) inline constexpr Rect name = bounds;
WLAN_MAIN_FORM_CONTROLS(WLAN_LAYOUT_ROW)
#undef WLAN_LAYOUT_ROW

}  // namespace wlan::layout
