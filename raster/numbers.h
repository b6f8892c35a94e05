// The renderer's arithmetic, shared by the transform and the line set-up:
// its roundings, its sub-pixel grid and its matrix product, each as Mesa
// 22.3 computes it.
#pragma once

#include <cmath>

namespace raster_numbers {

constexpr int fixedOrder = 8;  // sub-pixel bits of the rasteriser
constexpr int fixedOne = 1 << fixedOrder;

// Round half away from zero, through a float sum.
inline int iround(float f)
{
    return f >= 0.0f ? static_cast<int>(f + 0.5f) : static_cast<int>(f - 0.5f);
}

inline int subpixelSnap(float a)
{
    return iround(fixedOne * a);
}

inline bool sign(float x)
{
    return x >= 0;
}

inline float fracf(float f)
{
    return f - std::floor(f);
}

// a * b + c with one rounding, as the renderer's generated code computes the
// viewport transform. The product of two floats is exact in a double.
inline float fusedMultiplyAdd(float a, float b, float c)
{
    return static_cast<float>(static_cast<double>(a) * static_cast<double>(b) + c);
}

// Floor of v / fixedOne.
inline int shiftDown(int v)
{
    return v >= 0 ? v >> fixedOrder : -((-v + fixedOne - 1) >> fixedOrder);
}

// Column-major matrix product a * b, summed left to right in float.
inline void multiplyInFloat(const float a[16], const float b[16], float product[16])
{
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            product[col * 4 + row] = a[row] * b[col * 4] + a[4 + row] * b[col * 4 + 1] +
                                     a[8 + row] * b[col * 4 + 2] + a[12 + row] * b[col * 4 + 3];
}

}  // namespace raster_numbers
