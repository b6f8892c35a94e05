/*
 * Scales an edge in 64-bit whole numbers, correcting the division, which truncates towards zero,
 * to a floor below zero.
 */
#include "device.h"

int deviceEdge(int e, int window, int device)
{
    // floor(e * device / window + 1/2), in whole numbers.
    const long long numerator = 2LL * e * device + window;
    const long long denominator = 2LL * window;
    const long long quotient = numerator / denominator;
    return static_cast<int>(quotient - ((numerator % denominator != 0) && (numerator < 0)));
}
