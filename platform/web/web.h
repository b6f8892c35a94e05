// The browser: the page's canvas is the window, drawn through a 2D context
// with the pixels the desktop's renderer would fill (raster/), and the
// page's events are the toolkit's. No WebGL: what the programs draw with is
// kept here as plain state, and each frame becomes two images the page puts
// on the canvas, the curve's and the overlay's. One purpose a file:
//
//   toolkit.cpp        GLUT: the handlers, the page's events, redisplay, timers
//   gl_state.cpp       OpenGL's fixed-function state: matrices, viewport,
//                      colours, line width, errors
//   window.cpp         the window's side for the program and on the device,
//                      its resize, its identity on the page
//   process.cpp        the process: its end, its files, its report to the page
//   overlay.cpp        bitmap text and the overlays' lines, as pixel spans
//                      of the frame over the curve
//   curve_store.cpp    the stored curve and its drawing in a frame
//   pixel_work.cpp     the curve's pixels, worked out in slices between events
//   slices.cpp         work that outlasts a frame, in slices between events
//   frame.cpp          a frame's layers put on the canvas, exact or standing in
//   ahead.cpp          the motion handed to the page's pictures worked out
//                      ahead, and those pictures shown
//   test_hooks.cpp     what the tests ask of the program
//   shared_gl/         the GL headers the shared code compiles against here,
//                      with only platform/gl_calls.h's functions to call
//
// This header joins them; web/viewer/toolkit.js is the page's side, and its
// opening comment names the same surfaces as this list:
//
//   on the page's Module, what C++ calls or reads (EM_JS):
//     requestFrame, requestSlices, requestIdle, startTimer   toolkit.cpp
//     framePending   (read) a frame is asked for and still to come: slices.cpp
//     sizeCanvas, windowOpened                              window.cpp
//     curveBand, curvePicture, overlayLayer, present        frame.cpp
//     pictureShown, watching, workProgress, lessonLine      process.cpp
//   besides: the page's icon link (window.cpp) and the browser's
//   navigator.scheduling.isInputPending (slices.cpp)
//   what the page calls, exported (EMSCRIPTEN_KEEPALIVE):
//     toolkitKeyboard, toolkitSpecial, toolkitMouse, toolkitMotion,
//     toolkitWindowStatus, toolkitFrame, toolkitIdle, toolkitTimer,
//     glutPostRedisplay                                     toolkit.cpp
//     resizeWindow                                          window.cpp
//     continueSlicedWork                                    slices.cpp
//     pageFramesWereExact, pageFramesHeld                   frame.cpp
//     pageRequest                                           process.cpp
//     motionAt, motionValue, setMotionValue, showMotion,
//     clockMovesFrames, pictureMadeElsewhere                ahead.cpp
//     viewState                                             test_hooks.cpp
//   and the runtime's own: callMain, and the program's exit (process.cpp).
//
// The numbers the two sides share (WatchFlags, PageRequest,
// CurveLayer::Kind, freeglut's codes in toolkit_codes.tsv) reach the page
// as viewer/shared.js, which tools/page_values.py makes from their C++
// sources and that table.
#pragma once

#include "../../raster/raster_rules.h"
#include "../platform.h"

#include <cstdint>
#include <vector>

// The window's side as the program sees it, and on the device (the canvas's
// pixels): the page sets both (window.cpp). openWindow gives the new window
// its side on both; the toolkit's reshapeWindow tells the program of a new
// side (toolkit.cpp).
int windowSide();
int deviceSide();
void openWindow(int side);
void reshapeWindow(int side);

// The OpenGL state a drawing takes its place and colour from (gl_state.cpp).
struct GlState {
    float projection[16];
    float modelview[16];
    int viewport[4];
    float lineWidth;
    std::uint32_t colour;       // 0xAABBGGRR: the bytes the framebuffer would hold
    std::uint32_t clearColour;  // likewise
    bool depthBuffer;
};
const GlState& glState();
void setDepthBuffer(bool present);
void resetViewport(int width, int height);

// A frame (frame.cpp): glClear begins it, the curve and the overlay (text,
// lines) add to it, the toolkit shows it once the display handler returns.
void beginFrame();
void addOverlaySpans(const std::vector<PixelSpan>& spans, std::uint32_t colour);

// How the frame shows the curve: no curve is drawn; its exact picture; the
// last exact picture moved to where the frame's state puts it (`placement`,
// device pixel to device pixel: x' = a x + c y + e, y' = b x + d y + f, rows
// from the top); or nothing yet, while its first picture is worked out.
struct CurveLayer {
    enum Kind { none, exact, standIn, pending } kind = none;
    double placement[6] = {1, 0, 0, 1, 0, 0};
};
void showCurveLayer(const CurveLayer& layer);
// Puts the frame on the page; returns false where it keeps what the page
// shows instead: while the clock moves the figure, the last exact picture
// stays until the next is ready.
bool showFrame();

// The pixel work's new exact picture of the curve, handed to the page in
// bands: `rows` rows of `width` opaque pixels from row `y` (the first band
// starts a new picture), then newCurvePicture once the last is there.
void newCurveBand(const std::vector<std::uint32_t>& rgba, int width, int y, int rows);
void newCurvePicture();

// What a curve's pixels are worked out for: the state it is drawn in, the
// window and device, and which curve (a count that changes whenever the
// stored curve does).
struct PixelKey {
    float projection[16];
    float modelview[16];
    int viewport[4];
    int window[2];
    int device[2];
    float lineWidth;
    int depthBuffer;
    std::uint32_t clearColour;
    unsigned long generation;

    bool operator==(const PixelKey& other) const;
};

// The parts of the stored curve a frame draws, in order, each in a colour
// of its own (the whole curve in one, or its steps along a palette).
struct CurveStroke {
    std::vector<SegmentRange> ranges;
    std::uint32_t colour;

    bool operator==(const CurveStroke& other) const
    {
        return colour == other.colour && ranges == other.ranges;
    }
};

// The pixel work (pixel_work.cpp): the frame's layer for the strokes of the
// curve of `count` segments from `segments` at `key`; the last exact
// picture where `key` puts it, while no curve is stored; and the end of any
// work on a curve about to be replaced.
CurveLayer curvePicture(const PixelKey& key, const std::vector<CurveStroke>& strokes,
                        const float* segments, std::size_t count);
CurveLayer lastPictureAt(const PixelKey& key);
void cancelPixelWork();
bool pixelWorkGoesOn();

// The stored curve in the frame (curve_store.cpp): the strokes drawn so far
// go, once the display handler is done, into the frame's curve layer.
void beginCurveStrokes();
void finishCurveStrokes();

// Whether the frames since the last call showed only exact pictures.
bool framesWereExact();

// The page showed a picture made elsewhere, curve and overlay
// (ahead.cpp): the overlay goes to the page again with the next frame, the
// pixel work's last picture is no frame's exact one any more (it still
// stands in, where the view puts it), and work on another is given up.
void overlayReplaced();
void curvePictureReplaced();

// The page's hooks (toolkit.cpp): a frame on the next animation frame, and
// slices of time for work between events. And whether the frame being drawn
// answers the pointer moving the view, which wants the moved picture at once.
void requestFrame();
void requestSlices();
bool frameAnswersPointer();
bool frameBeingDrawn();

// Whether the frames since the last timer answer the clock alone (no event
// of the user's came since), and, from the page's requests and resizes,
// that the user did something.
bool framesAnswerClock();
void userActed();

// How far the curve's pixel work has come, from 0 to 1, for the page
// (process.cpp).
void reportPixelWork(double fraction);

// Work between events, until `deadline` (milliseconds on the page's
// clock); true while any is left: the pixel work's (pixel_work.cpp), and
// what the shell runs in slices (slices.cpp).
bool continuePixelWork(double deadline);
double pageClock();
// The toolkit's clock: milliseconds since glutInit (toolkit.cpp).
double elapsedMilliseconds();
