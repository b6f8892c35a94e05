// A text panel on a device finer than the window: its corner and its style
// at 1, 1.25, 1.5, 2 and 3 device pixels to a window pixel, halves rounded
// up, the corner kept as it is at the window's own scale. The desktop, the
// browser and the PNG export all place their panels so; their pictures are
// compared with one another, so this pins where the panels land.
#include "common/window_text.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    int window;
    int device;
    PanelCorner at;
    PanelCorner corner;
    int pixelSize;
    int padding;
};

// A style of em 20 and padding 7 (a 600-pixel window's, windowTextStyle).
const Case cases[] = {
    {600, 600, {10, 3}, {10, 3}, 20, 7},
    {600, 600, {0, 598}, {0, 598}, 20, 7},
    {600, 750, {10, 3}, {13, 4}, 25, 9},   // 12.5, 3.75; 8.75
    {600, 750, {2, 598}, {3, 748}, 25, 9}, // 2.5, 747.5
    {600, 900, {10, 3}, {15, 5}, 30, 11},  // 4.5; 10.5
    {600, 900, {1, 597}, {2, 896}, 30, 11}, // 1.5, 895.5
    {600, 1200, {10, 3}, {20, 6}, 40, 14},
    {600, 1800, {10, 3}, {30, 9}, 60, 21},
    {0, 600, {10, 3}, {10, 3}, 20, 7},  // no window yet: as it is
};

TEST(DevicePanel, ScalesTheCornerAndTheStyleRoundingHalvesUp)
{
    const TextStyle style{20, 7, {255, 255, 255}, {128, 0, 0}};
    ASSERT_EQ(windowTextStyle(600, 600).pixelSize, style.pixelSize);
    ASSERT_EQ(windowTextStyle(600, 600).padding, style.padding);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.window << " -> " << c.device << " at (" << c.at.left
                                        << ", " << c.at.top << ")");
        const DevicePanel placed = devicePanel(style, c.at, c.window, c.device);
        EXPECT_EQ(placed.corner.left, c.corner.left);
        EXPECT_EQ(placed.corner.top, c.corner.top);
        EXPECT_EQ(placed.style.pixelSize, c.pixelSize);
        EXPECT_EQ(placed.style.padding, c.padding);
        EXPECT_EQ(placed.style.text.red, style.text.red);
        EXPECT_EQ(placed.style.background.blue, style.background.blue);
    }
}

}  // namespace
