// A point followed along the curve (T): the place a fixed fraction t of the
// way along it, by length. Every segment of a level's curve, and of a
// change's figure between two levels at its ends, is as long as the others
// in the walk's order, so t of the length lies t of the way through the
// segments. Pure, so that a test can call it.
#pragma once

#include <cstddef>
#include <string>

// t moves in twelfths ([ and ]), so that 1/3 and 1/2 are reached exactly.
constexpr int followedPointSteps = 12;

struct CurvePlace {
    std::size_t segment;  // the segment the point lies on
    double along;         // how far along it, 0 (its start) to 1 (its end)
};

// Where t (0 to 1) of the way along a curve of `segments` segments lies;
// false for a curve with none.
bool placeAlong(double t, std::size_t segments, CurvePlace& place);

// The point's line: "tačka t = 1/3: (0.166667, 0.288675)", the fraction
// `step` / 12 in lowest terms.
std::string followedPointLine(int step, double x, double y);
