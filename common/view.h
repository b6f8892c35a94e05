// Zoom and pan with the mouse: which part of the drawing a window shows.
// Pure arithmetic on process-wide state, so a test can call it without a
// window; each program turns the box it yields into its OpenGL mapping.
//
// The wheel zooms in (away from the user) and out by sqrt(3) a notch about
// the point under the pointer, dragging with the left button pans, the right
// or middle button returns to the initial view. The scale never goes below
// the initial view's, nor so far in that a pixel spans fewer than 8 float
// steps of the largest coordinate in play: the figure's own, or the shown
// box's farthest edge. A drag keeps the figure within reach: the box's
// centre stays within the figure's box widened by half the shown box.
#pragma once

// A rectangle of drawing units: what a window shows across its whole area,
// or what a figure fills.
struct UnitBox {
    double left, right, bottom, top;
};

// How a window frames the figure: the box it shows at the initial view, a
// box that holds every vertex of the figure, and its size in pixels.
struct Framing {
    UnitBox initial;
    UnitBox figure;
    int width, height;
};

// The view: wheel notches in from the initial view (0 there, never below),
// and how far the shown box's centre lies from the initial box's centre.
extern int zoomNotches;
extern double panX;
extern double panY;

// A zoom into one copy of the figure (Z, common/copy_zoom.h) over the
// view: the shown box drawn in `scale` times about (x, y), a point that
// stays where it is in the window. At scale 1 there is none, and the box is
// exactly the view's.
struct CopyZoomView {
    double scale = 1.0;
    double x = 0.0;
    double y = 0.0;
};
extern CopyZoomView copyZoomView;

// The box shown in a window whose initial view is `initial`: exactly
// `initial` while the view is the initial one and no zoom into a copy runs.
UnitBox shownBox(const UnitBox& initial);

// The drawing-unit point under the centre of pixel (x, y), counted from the
// window's top left, of a width x height window that shows `box`.
void unitsAt(const UnitBox& box, int width, int height, int x, int y, double& ux, double& uy);

// Zooms by `notches` (positive: in) so that the drawing-unit point (ux, uy)
// stays where it is in the window. Past a bound nothing changes and the
// result is false.
bool zoomAbout(const Framing& window, double ux, double uy, int notches);

// Whether the window may show `notches` in, with the shown box's centre
// (offsetX, offsetY) from the initial box's: a pixel then spans at least 8
// float steps of the figure's coordinates and of the box's own edges, so
// every mapping stays exact enough and never collapses. The initial scale
// is always allowed.
bool zoomAllowed(const Framing& window, int notches, double offsetX, double offsetY);

// The deepest notch the window allows about the shown box's centre.
int highestZoomNotch(const Framing& window);

// After the window has changed size: brings the shown box's centre within
// the figure's reach, then lowers a zoom deeper than the window allows about
// that centre. False when the view was fine as it was.
bool fitViewToWindow(const Framing& window);

// Back to the initial view; false when it was there already.
bool resetView();

// The mouse, as GLUT reports it: what a button event or a motion with a
// button held does to the view. True when the picture must be redrawn.
// A drag lasts from a left button press to its release; any other button
// (not a wheel's notch), pressed or let go, ends it, and motion without a
// drag does nothing.
bool viewMouse(const Framing& window, int button, int state, int x, int y);
bool viewMotion(const Framing& window, int x, int y);

// Ends a drag whose release the window may never hear of: it was unmapped,
// or lost the pointer.
void endDrag();
