/*
 * Turns a zoom's progress into a view scaling, and its factor into a caption.
 */
#include "copy_zoom.h"

#include <cmath>

CopyZoomView copyZoomViewAt(const CopyZoom& zoom, double t)
{
    // Negated so that NaN also gives the default view.
    if (!(t < 1.0))
        return {};
    const double clamped = t > 0.0 ? t : 0.0;
    return {std::pow(static_cast<double>(zoom.factor), clamped), zoom.fixedX, zoom.fixedY};
}

std::string copyZoomLine(int factor)
{
    const std::string k = std::to_string(factor);
    return "4 kopije, 1/" + k + " veličine: dimenzija log 4 / log " + k;
}
