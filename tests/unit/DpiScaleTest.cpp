// Design lengths at the screen's DPI: unchanged at 96, rounded as Windows' MulDiv rounds
// elsewhere, and places whose edges still meet.
#include <gtest/gtest.h>

#include "ui/Dpi.h"

namespace wlan::ui {
namespace {

struct Length {
    int dpi;
    int design;
    int expected;
};

TEST(DpiScale, LengthsAreScaledByDpiOver96RoundedHalfAwayFromZero) {
    const Length cases[] = {
        {96, 0, 0},      {96, 1, 1},       {96, 458, 458}, {96, -13, -13},  // the design itself
        {120, 458, 573}, {120, 393, 491},  {120, 16, 20},  {120, 2, 3},     // 572.5, 491.25, 2.5
        {144, 458, 687}, {144, 393, 590},  {144, 1, 2},    {144, 50, 75},   // 589.5, 1.5
        {120, -2, -3},   {120, -13, -16},  {192, 24, 48},  {72, 3, 2},      // -2.5, -16.25, 2.25
        {0, 458, 458},   {-120, 458, 458},  // a screen that gives no DPI: the design's
    };
    for (const Length& c : cases) {
        EXPECT_EQ(DpiScale(c.dpi)(c.design), c.expected) << c.design << " at " << c.dpi << " DPI";
    }
}

TEST(DpiScale, PlacesKeepTheirEdgesTogether) {
    const DpiScale large(120);
    // The adapter label's place: edges 8..68 and 11..31 become 10..85 and 14..39.
    const Rect label = large(Rect{8, 11, 60, 20});
    EXPECT_EQ(label.x, 10);
    EXPECT_EQ(label.y, 14);
    EXPECT_EQ(label.width, 75);
    EXPECT_EQ(label.height, 25);
    // Two controls that meet at 96 DPI still meet, although each width alone would round
    // differently (5 * 1.25 = 6.25 and 6.25).
    const Rect left = large(Rect{0, 0, 5, 10});
    const Rect right = large(Rect{5, 0, 5, 10});
    EXPECT_EQ(left.x + left.width, right.x);
    const Rect same = DpiScale()(Rect{16, 19, 128, 20});
    EXPECT_EQ(same.x, 16);
    EXPECT_EQ(same.width, 128);
}

}  // namespace
}  // namespace wlan::ui
