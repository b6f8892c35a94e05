// The curve's numbers as the window shows them, one line each, in the
// programs' own words (Serbian in Latin letters without diacritics): the
// level, the segments, one segment's length and the whole length in the
// figure's own units, what the curve covers, and the dimension of its limit.
// Each program gives its values; the words and the figures' form are shared.
#pragma once

#include <string>
#include <vector>

struct CurveNumbers {
    int level;
    double segments;
    double segmentLength;
    double totalLength;
    std::string covers;       // the program's own line: an area, cells filled
    double dimension;
    std::string dimensionOf;  // how the dimension comes about, "log 4 / log 3"
};

std::vector<std::string> numberLines(const CurveNumbers& numbers);

// A figure as the lines write it: whole numbers whole, others with six
// significant digits.
std::string figure(double value);
