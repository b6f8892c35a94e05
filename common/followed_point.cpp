/*
 * Splits a fraction of a curve's length into a segment and a remainder within it, and writes the
 * followed point's line.
 */
#include "followed_point.h"

#include "curve_numbers.h"

#include <cmath>
#include <numeric>

bool placeAlong(double t, std::size_t segments, CurvePlace& place)
{
    if (segments == 0)
        return false;
    // A t outside 0 to 1 lands on the nearer end. With t = 0.5 and 3 segments, at is 1.5: segment
    // 1, half way along.
    const double at = (t < 0.0 ? 0.0 : t > 1.0 ? 1.0 : t) * static_cast<double>(segments);
    auto segment = static_cast<std::size_t>(std::floor(at));
    if (segment >= segments)
        segment = segments - 1;  // t = 1: the last segment's end
    place = {segment, at - static_cast<double>(segment)};
    return true;
}

std::string followedPointLine(int step, double x, double y)
{
    const int common = std::gcd(step, followedPointSteps);
    const std::string fraction =
        step == 0 ? "0"
        : step == followedPointSteps
            ? "1"
            : std::to_string(step / common) + "/" + std::to_string(followedPointSteps / common);
    return "tačka t = " + fraction + ": (" + figure(x) + ", " + figure(y) + ")";
}
