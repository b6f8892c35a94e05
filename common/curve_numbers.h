// The curve's numbers as the window shows them, one line each, in the
// programs' own words (Serbian, in the window's typeface): the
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
    // What the curve covers, in its program's words around the figure: the
    // line reads coveredWord + ": " + figure + coveredUnit, as in "površina:
    // 1.6 trougla".
    const char* coveredWord;
    double covered;
    const char* coveredUnit;
    double dimension;
    const char* dimensionOf;  // how the dimension comes about, "log 4 / log 3", or ""
};

std::vector<std::string> numberLines(const CurveNumbers& numbers);

// A figure as the lines write it: whole numbers whole, others with six
// significant digits, a tie rounded away from zero.
std::string figure(double value);
