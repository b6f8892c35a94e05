/*
 * Finds room for a text block by testing candidate corners in order, which placesAround can supply
 * and placeClear checks against the window and the taken boxes.
 */
#include "text_placement.h"

bool boxesMeet(const PixelBox& a, const PixelBox& b)
{
    // Strict comparisons let boxes share an edge: columns 0 to 10 and 10 to 20 do not meet.
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool placeClear(double width, double height, const PixelBox& window,
                const std::vector<PixelBox>& taken, const std::vector<PixelPlace>& places,
                PixelPlace& chosen)
{
    for (const PixelPlace& place : places) {
        const PixelBox block{place.left, place.top, place.left + width, place.top + height};
        if (block.left < window.left || block.top < window.top || block.right > window.right ||
            block.bottom > window.bottom)
            continue;
        bool clear = true;
        for (const PixelBox& box : taken)
            clear = clear && !boxesMeet(block, box);
        if (clear) {
            chosen = place;
            return true;
        }
    }
    // Here chosen keeps the value the caller gave it.
    return false;
}

std::vector<PixelPlace> placesAround(const PixelPlace& home, const PixelBox& figure,
                                     double width, double gap)
{
    // Leftward the block's own width counts too: figure.left 100, gap 8 and width 40 give 52, so
    // the block ends at 92.
    return {home,
            {home.left, figure.bottom + gap},
            {figure.right + gap, home.top},
            {figure.left - gap - width, home.top}};
}
