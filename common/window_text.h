// The windows' own texts (the numbers, the help, the state line, captions)
// in the programs' typeface: their style for a window, and their panels,
// kept from frame to frame. The platforms draw the panels
// (drawTextPanel, platform/platform.h).
#pragma once

#include "../raster/typeface.h"

#include <string>
#include <vector>

// The texts' style in a window of `width` x `height` pixels: the labels'
// dark red on white, an em of textPixelSize's, a third of it around them.
TextStyle windowTextStyle(int width, int height);

// The panel of `lines` (UTF-8, a tab between columns) in `style`: the same
// lines in the same style from one frame to the next are laid out once.
const TextPanel& textPanel(const std::vector<std::string>& lines, const TextStyle& style);

// Where a lesson's caption stands in a window of `width` x `height` pixels:
// the top left corner of its panel, over the foot's middle, half an em
// above the window's edge.
struct PanelCorner {
    int left;
    int top;
};
PanelCorner captionCorner(const TextPanel& panel, const TextStyle& style, int width, int height);

// Where the state line stands: the top left corner of its panel, half an em
// from the window's top and right edges (at the left edge when wider).
PanelCorner stateLineCorner(const TextPanel& panel, const TextStyle& style, int width);

// `style` for a device of `deviceSide` pixels showing a window of
// `windowSide`: the em and the padding scaled, rounded.
TextStyle scaledTextStyle(const TextStyle& style, int windowSide, int deviceSide);

// A panel in `style` with its top left corner at window pixel `at`, drawn
// on a device of `deviceSide` pixels showing a window of `windowSide`: that
// corner in device pixels, its left and top scaled and rounded half up (as
// they are at the window's own scale), and the style there
// (scaledTextStyle). The windows' texts all stand inside the window.
struct DevicePanel {
    PanelCorner corner;
    TextStyle style;
};
DevicePanel devicePanel(const TextStyle& style, PanelCorner at, int windowSide, int deviceSide);
