// A program's icon, a capital letter on a coloured square, and handing it to
// the window manager. The pixels are generated here; no file is read.
#pragma once

#include <cstdint>
#include <vector>

struct IconArt {
    const char* rows[16];  // 16 x 16: '#' is the letter, anything else the square
    std::uint32_t square;  // 0xRRGGBB
    std::uint32_t letter;  // 0xRRGGBB
};

// The icon at `size` x `size` pixels (a multiple of 16), row by row from the
// top, as opaque 0xAARRGGBB values.
std::vector<std::uint32_t> iconPixels(const IconArt& art, int size);

// Sets the window manager's icon property (_NET_WM_ICON, 16 x 16 and 32 x 32)
// on the window of the current GLX context. Without such a window nothing
// happens; a window manager that ignores the property changes nothing.
void attachWindowIcon(const IconArt& art);
