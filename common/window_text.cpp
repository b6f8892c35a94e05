/*
 * Picks a text style from a window's size, lays lines out as panels and finds where they stand.
 * The style goes with the lines into textPanel, the resulting panel's size then decides its
 * corner, and devicePanel carries corner and style over to another pixel scale. Only textPanel
 * changes shared state, the list of kept panels.
 */
#include "window_text.h"

#include <algorithm>
#include <list>

namespace {

constexpr TextColour labelColour{0x80, 0x00, 0x00};
constexpr TextColour panelColour{0xff, 0xff, 0xff};

bool sameStyle(const TextStyle& a, const TextStyle& b)
{
    return a.pixelSize == b.pixelSize && a.padding == b.padding &&
           a.background.red == b.background.red && a.background.green == b.background.green &&
           a.background.blue == b.background.blue && a.text.red == b.text.red &&
           a.text.green == b.text.green && a.text.blue == b.text.blue;
}

struct LaidOut {
    std::vector<std::string> lines;
    TextStyle style;
    TextPanel panel;
};

// A frame shows a few blocks at most; the last few laid out, the latest
// first.
constexpr std::size_t panelsKept = 8;
std::list<LaidOut> laidOut;

// The cast cuts toward zero, so this rounds half up only for values from 0 up: 7.5 gives 8.
long rounded(double value)
{
    return static_cast<long>(value + 0.5);
}

}  // namespace

TextStyle windowTextStyle(int width, int height)
{
    const int size = textPixelSize(width, height);
    // Adding 1 first rounds the third to the nearest pixel: 14 gives 5, 13 gives 4.
    return {size, (size + 1) / 3, panelColour, labelColour};
}

const TextPanel& textPanel(const std::vector<std::string>& lines, const TextStyle& style)
{
    for (auto it = laidOut.begin(); it != laidOut.end(); ++it)
        if (sameStyle(it->style, style) && it->lines == lines) {
            // Splicing relinks the node without copying it, so references handed out earlier stay
            // valid.
            laidOut.splice(laidOut.begin(), laidOut, it);
            return laidOut.front().panel;
        }
    // Drops the block unused longest; a reference to its panel dies here, so callers must not hold
    // one across many calls.
    if (laidOut.size() >= panelsKept)
        laidOut.pop_back();
    laidOut.push_front({lines, style, dejaVuSans().panel(lines, style)});
    return laidOut.front().panel;
}

PanelCorner captionCorner(const TextPanel& panel, const TextStyle& style, int width, int height)
{
    const int margin = style.pixelSize / 2;
    // A panel larger than the window starts at 0 and overflows right or below.
    return {std::max(0, (width - panel.width) / 2), std::max(0, height - margin - panel.height)};
}

PanelCorner stateLineCorner(const TextPanel& panel, const TextStyle& style, int width)
{
    const int margin = style.pixelSize / 2;
    return {std::max(0, width - margin - panel.width), margin};
}

TextStyle scaledTextStyle(const TextStyle& style, int windowSide, int deviceSide)
{
    if (windowSide <= 0 || deviceSide == windowSide)
        return style;
    const double scale = static_cast<double>(deviceSide) / windowSide;
    TextStyle scaled = style;
    // The em never falls below one pixel, while the padding may reach 0.
    scaled.pixelSize = static_cast<int>(std::max(1L, rounded(style.pixelSize * scale)));
    scaled.padding = static_cast<int>(rounded(style.padding * scale));
    return scaled;
}

DevicePanel devicePanel(const TextStyle& style, PanelCorner at, int windowSide, int deviceSide)
{
    const TextStyle scaled = scaledTextStyle(style, windowSide, deviceSide);
    const double scale = windowSide > 0 ? static_cast<double>(deviceSide) / windowSide : 1.0;
    if (scale == 1.0)
        return {at, scaled};
    return {{static_cast<int>(rounded(at.left * scale)), static_cast<int>(rounded(at.top * scale))},
            scaled};
}
