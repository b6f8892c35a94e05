// A program's icon, a capital letter on a coloured square. The pixels are
// generated here; no file is read. Each platform hands them to its desktop
// in its own way (see platform.h), and the build writes them as PNG and ICO.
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
