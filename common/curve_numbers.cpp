/*
 * Turns a curve's values into the text lines to be shown, with figure choosing how each
 * non-integer field is written.
 */
#include "curve_numbers.h"

#include <cmath>
#include <cstdio>

std::string figure(double value)
{
    char text[32];
    // 1048576 stays whole here, where %.6g would give 1.04858e+06. Below 1e15 a whole number has
    // at most 15 digits, so it fits `text`; larger ones and NaN take the other form.
    if (std::fabs(value) < 1e15 && value == std::floor(value))
        std::snprintf(text, sizeof text, "%.0f", value);
    else
        std::snprintf(text, sizeof text, "%.6g", value);
    return text;
}

std::vector<std::string> numberLines(const CurveNumbers& numbers)
{
    std::vector<std::string> lines = {
        "nivo: " + std::to_string(numbers.level),
        "duzi: " + figure(numbers.segments),
        "duzina duzi: " + figure(numbers.segmentLength),
        "ukupna duzina: " + figure(numbers.totalLength),
        numbers.covers == Covered::triangleArea
            ? "povrsina: " + figure(numbers.covered) + " trougla"
            : "polja: " + figure(numbers.covered) + ", ceo kvadrat 6 x 6",
        "dimenzija: " + figure(numbers.dimension),
    };
    // The note is added to the last line, so the dimension must stay last in the list.
    if (!numbers.dimensionOf.empty())
        lines.back() += " (" + numbers.dimensionOf + ")";
    return lines;
}
