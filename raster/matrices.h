// The matrices the desktop's driver builds, bit for bit: the same matrices
// give the same pixels.
#pragma once

// The matrix glOrtho(left, right, bottom, top, -1, 1) multiplies into an
// identity matrix, column-major, as the driver computes it: in single
// precision from the arguments converted to float. gluOrtho2D is the same.
void orthoMatrix(double left, double right, double bottom, double top, float matrix[16]);
void identityMatrix(float matrix[16]);

// a times b, column-major, as the driver multiplies a matrix into the current
// one (glMultMatrix): in single precision, each sum from left to right.
void multiplyMatrices(const float a[16], const float b[16], float product[16]);
