#pragma once
// The window is designed in pixels of a 96 DPI screen: the control table's places, the grids'
// column widths and row heights, the window's size. On a screen of another DPI (Windows'
// "Large fonts" is 120, and 144 is common too) the run-time font grows with the DPI, and so must
// every place and size, or texts are cut and the bottom of each page is lost. As the classic
// dialog units do, every design length is scaled by DPI/96 where a native control is made or
// sized; at 96 DPI nothing changes.
#include "ui/Controls.h"

namespace wlan::ui {

inline constexpr int kDesignDpi = 96;

class DpiScale {
  public:
    // A DPI of 0 or less (a screen that gave none) is taken as the design's.
    constexpr explicit DpiScale(int dpi = kDesignDpi) : dpi_(dpi > 0 ? dpi : kDesignDpi) {}

    constexpr int dpi() const { return dpi_; }

    // A design length at this DPI, rounded to the nearest pixel, halves away from zero (as
    // Windows' MulDiv rounds).
    constexpr int operator()(int length) const {
        const long long scaled = static_cast<long long>(length) * dpi_;
        const long long half = kDesignDpi / 2;
        return static_cast<int>(scaled >= 0 ? (scaled + half) / kDesignDpi
                                            : -((-scaled + half) / kDesignDpi));
    }

    // A design place at this DPI. Its edges are scaled, not its size, so that controls that
    // meet or line up at 96 DPI still do.
    constexpr Rect operator()(const Rect& place) const {
        const int left = (*this)(place.x);
        const int top = (*this)(place.y);
        return {left, top, (*this)(place.x + place.width) - left,
                (*this)(place.y + place.height) - top};
    }

  private:
    int dpi_;
};

}  // namespace wlan::ui
