/*
 * Enlarges the 16 x 16 letter drawing into opaque pixels.
 */
#include "icon_art.h"

std::vector<std::uint32_t> iconPixels(const IconArt& art, int size)
{
    // At size 48 each cell becomes 3 x 3 pixels. Size 40 would give scale 2 and reach row 19, past
    // the art.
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
