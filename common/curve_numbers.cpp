#include "curve_numbers.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int significantDigits = 6;

// `value` (finite, not a whole number below 10^15) to six significant
// digits in printf's %g form, a tie rounded away from zero as the page's
// number format does: %g itself rounds a tie to even (191.8125 would give
// 191.812). The digits come from the value's exact decimal expansion, which
// the C library writes out to as many places as asked.
std::string significantFigure(double value)
{
    char exact[64];
    std::snprintf(exact, sizeof exact, "%.40e", std::fabs(value));
    // exact: "d.ddd...de+XX"; the first six digits, and whether the rest
    // reaches half a unit of the sixth.
    long digits = exact[0] - '0';
    for (int i = 2; i < significantDigits + 1; ++i)
        digits = digits * 10 + (exact[i] - '0');
    int exponent = std::atoi(std::strchr(exact, 'e') + 1);
    if (exact[significantDigits + 1] >= '5')
        ++digits;
    if (digits == 1000000) {
        digits = 100000;
        ++exponent;
    }
    std::string text = std::to_string(digits);  // six digits, d.ddddd x 10^exponent
    std::string mantissa;
    if (exponent < -4 || exponent >= significantDigits) {
        mantissa = text.substr(0, 1) + "." + text.substr(1);
    } else if (exponent < 0) {
        mantissa = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + text;
    } else {
        const auto whole = static_cast<std::size_t>(exponent + 1);
        mantissa = text.substr(0, whole) + "." + text.substr(whole);
    }
    // %g leaves no trailing zeros, nor a point with nothing after it.
    mantissa.erase(mantissa.find_last_not_of('0') + 1);
    if (mantissa.back() == '.')
        mantissa.pop_back();
    if (exponent < -4 || exponent >= significantDigits) {
        char power[16];
        std::snprintf(power, sizeof power, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        mantissa += power;
    }
    return (value < 0 ? "-" : "") + mantissa;
}

}  // namespace

std::string figure(double value)
{
    if (std::fabs(value) < 1e15 && value == std::floor(value)) {
        char text[32];
        std::snprintf(text, sizeof text, "%.0f", value);
        return text;
    }
    if (!std::isfinite(value)) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", value);
        return text;
    }
    return significantFigure(value);
}

std::vector<std::string> numberLines(const CurveNumbers& numbers)
{
    std::vector<std::string> lines = {
        "nivo: " + std::to_string(numbers.level),
        "duži: " + figure(numbers.segments),
        "dužina duži: " + figure(numbers.segmentLength),
        "ukupna dužina: " + figure(numbers.totalLength),
        std::string(numbers.coveredWord) + ": " + figure(numbers.covered) + numbers.coveredUnit,
        "dimenzija: " + figure(numbers.dimension),
    };
    if (*numbers.dimensionOf)
        lines.back() += " (" + std::string(numbers.dimensionOf) + ")";
    return lines;
}
