// The curve's numbers as the window shows them, one line each, in the
// programs' own words (Serbian in Latin letters without diacritics): the
// level, the segments, one segment's length and the whole length in the
// figure's own units, what the curve covers, and the dimension of its limit.
// Each program gives its values; the words and the figures' form are shared.
#pragma once

#include <string>
#include <vector>

// What the curve covers: the area it encloses, in triangles of the first
// level's (flakeview), or the cells of the 6 x 6 square it visits (fillview).
enum class Covered { triangleArea, squareCells };

struct CurveNumbers {
    int level;
    double segments;
    double segmentLength;
    double totalLength;
    Covered covers;
    double covered;
    double dimension;
    std::string dimensionOf;  // how the dimension comes about, "log 4 / log 3"
};

std::vector<std::string> numberLines(const CurveNumbers& numbers);

// A figure as the lines write it: whole numbers whole, others with six
// significant digits, a tie rounded away from zero.
std::string figure(double value);
