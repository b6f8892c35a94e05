// The zoom into one copy (Z): the view zooms in on one of the four copies of
// the level below while the level drops by one, so that the copy comes to
// stand exactly where the level below's own curve stands at the first view.
// A similarity without a turn that takes a copy onto its original is a
// scaling about one fixed point: the view scales by factor^T about it, T from
// 0 to 1, and the copy's centre glides to its original's. Pure arithmetic.
#pragma once

#include "view.h"

#include <cstddef>
#include <string>

// How long the zoom takes, T from 0 to 1, in milliseconds.
constexpr double copyZoomMilliseconds = 2000.0;

// A program's zoom: the copy is 1/factor of its original's size, the
// similarity that takes it onto the original scales by `factor` about
// (fixedX, fixedY), and the copy is run `run` of the program's copies
// (ViewerProgram::copies).
struct CopyZoom {
    int factor;
    double fixedX;
    double fixedY;
    std::size_t run;
};

// What the view adds at T: the scale factor^T about the fixed point, none
// (scale 1) from T = 1 on, where the level below is shown as it is.
CopyZoomView copyZoomViewAt(const CopyZoom& zoom, double t);

// The numbers' line while the zoom runs: "4 kopije, 1/3 veličine: dimenzija
// log 4 / log 3" for a factor of 3.
std::string copyZoomLine(int factor);
