// Colour by position along the curve: one fixed palette from the curve's
// first segment to its last. It runs from dark violet through blue and teal
// to green, its lightness rising all the way (so its order shows in grey
// too) and its hues told apart by people who do not tell red from green:
// the first four fifths of the palette known as viridis, in 255 steps. A segment and the four
// that replace it at the next level sit at the same place along the curve,
// so they take nearly the same colour.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

constexpr int paletteSteps = 255;

struct PaletteColour {
    std::uint8_t r, g, b;
};

// Step `step` of the palette, 0 to paletteSteps - 1.
PaletteColour paletteColour(int step);

// The colour of copy `copy` (0 to 3) of the level below (the copies, C):
// blue, orange, reddish purple, bluish green, told apart with each kind of
// colour blindness (Okabe and Ito's set).
PaletteColour copyColour(int copy);

// The step of segment `index` of a curve of `count` segments: its place
// along the curve, in equal parts.
int paletteStepOf(std::size_t index, std::size_t count);

// The segments of each step, in curve order: step k takes segments
// bandStart(k, count) up to bandStart(k + 1, count).
std::size_t bandStart(int step, std::size_t count);
