/*
 * Scales character art to 16 and 32 pixel icons and sets them as the _NET_WM_ICON property of the
 * current GLX window. Without a current display and drawable it does nothing.
 */
#include "window_icon.h"

#include <GL/glx.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

std::vector<std::uint32_t> iconPixels(const IconArt& art, int size)
{
    // The size must be a multiple of 16: at 32, pixel (5, 3) reads row 1, column 2.
    const int scale = size / 16;
    std::vector<std::uint32_t> pixels;
    pixels.reserve(static_cast<std::size_t>(size) * size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const bool onLetter = art.rows[y / scale][x / scale] == '#';
            pixels.push_back(0xFF000000u | (onLetter ? art.letter : art.square));
        }
    return pixels;
}

void attachWindowIcon(const IconArt& art)
{
    Display* display = glXGetCurrentDisplay();
    const GLXDrawable window = glXGetCurrentDrawable();
    if (!display || !window)
        return;

    // Format-32 properties travel as C longs, whatever their width.
    std::vector<unsigned long> property;
    // Each icon is width, height, then its pixels by rows: 258 + 1026 = 1284 items in all.
    for (const int size : {16, 32}) {
        property.push_back(static_cast<unsigned long>(size));
        property.push_back(static_cast<unsigned long>(size));
        for (const std::uint32_t pixel : iconPixels(art, size))
            property.push_back(pixel);
    }
    const Atom iconAtom = XInternAtom(display, "_NET_WM_ICON", False);
    XChangeProperty(display, window, iconAtom, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(property.data()),
                    static_cast<int>(property.size()));
    // Xlib buffers requests; this sends them now.
    XFlush(display);
}
