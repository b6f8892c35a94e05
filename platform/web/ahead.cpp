// What the page's pictures worked out ahead ask of the program
// (web/viewer/ahead.js): other instances of the program, in workers, are
// given the page's input and events and the motion the clock moves as
// numbers, and make the pictures of frames to come; the page's instance
// puts a picture's motion in place when it shows that picture, so that what
// it holds is what the window shows.
#include "../platform.h"
#include "web.h"

#include <emscripten.h>

namespace {

int (*readMotion)(double, double*) = nullptr;
void (*writeMotion)(const double*, int) = nullptr;
double values[motionNumbers];

}  // namespace

void listenForMotionHandover(int (*read)(double, double*), void (*write)(const double*, int))
{
    readMotion = read;
    writeMotion = write;
}

extern "C" {

// The motion `ahead` milliseconds from now on the toolkit's clock (a
// negative number: as it stands) into the numbers motionValue reads;
// returns how many.
EMSCRIPTEN_KEEPALIVE int motionAt(double ahead)
{
    if (!readMotion)
        return 0;
    return readMotion(ahead < 0.0 ? -1.0 : elapsedMilliseconds() + ahead, values);
}

EMSCRIPTEN_KEEPALIVE double motionValue(int index)
{
    return index >= 0 && index < motionNumbers ? values[index] : 0.0;
}

EMSCRIPTEN_KEEPALIVE void setMotionValue(int index, double value)
{
    if (index >= 0 && index < motionNumbers)
        values[index] = value;
}

// The `count` numbers set put in place as the motion.
EMSCRIPTEN_KEEPALIVE void showMotion(int count)
{
    if (writeMotion && count >= 0 && count <= motionNumbers)
        writeMotion(values, count);
}

// Whether the frames to come answer the clock alone.
EMSCRIPTEN_KEEPALIVE int clockMovesFrames()
{
    return framesAnswerClock() ? 1 : 0;
}

// The page has put a picture made elsewhere on the canvas, with its own
// overlay: neither is what the program last sent it.
EMSCRIPTEN_KEEPALIVE void pictureMadeElsewhere()
{
    overlayReplaced();
    curvePictureReplaced();
}

}  // extern "C"
