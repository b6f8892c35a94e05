#include "matrices.h"

#include "numbers.h"

void identityMatrix(float matrix[16])
{
    for (int i = 0; i < 16; ++i)
        matrix[i] = (i % 5 == 0) ? 1.0f : 0.0f;
}

void orthoMatrix(double left, double right, double bottom, double top, float matrix[16])
{
    // The driver's own steps: float arguments, float arithmetic, near -1 and
    // far 1.
    const auto l = static_cast<float>(left);
    const auto r = static_cast<float>(right);
    const auto b = static_cast<float>(bottom);
    const auto t = static_cast<float>(top);
    const float n = -1.0f;
    const float f = 1.0f;
    identityMatrix(matrix);
    matrix[0] = 2.0f / (r - l);
    matrix[12] = -(r + l) / (r - l);
    matrix[5] = 2.0f / (t - b);
    matrix[13] = -(t + b) / (t - b);
    matrix[10] = -2.0f / (f - n);
    matrix[14] = -(f + n) / (f - n);
    // The product with the identity adds zeros, which turns -0 into +0.
    for (int i = 0; i < 16; ++i)
        matrix[i] += 0.0f;
}

void multiplyMatrices(const float a[16], const float b[16], float product[16])
{
    raster_numbers::multiplyInFloat(a, b, product);
}
