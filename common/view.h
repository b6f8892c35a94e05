// Zoom and pan with the mouse: which part of the drawing a window shows.
// Pure arithmetic on process-wide state, so a test can call it without a
// window; each program turns the box it yields into its OpenGL mapping.
//
// The wheel zooms in (away from the user) and out by sqrt(3) a notch about
// the point under the pointer, dragging with the left button pans, the right
// or middle button returns to the initial view. The scale never goes below
// the initial view's, nor so far in that a pixel spans fewer than 8 float
// steps of the vertex data.
#pragma once

// A rectangle of drawing units, shown across the whole window.
struct ViewBox {
    double left, right, bottom, top;
};

// A window as the view sees it: its size in pixels, the box it shows at the
// initial view, and the highest zoom notch its pixels allow.
struct ViewWindow {
    ViewBox initial;
    int width, height;
    int highestNotch;
};

// The view: wheel notches in from the initial view (0 there, never below),
// and how far the shown box's centre lies from the initial box's centre.
extern int zoomNotches;
extern double panX;
extern double panY;

// The box shown in a window whose initial view is `initial`: exactly
// `initial` while the view is the initial one.
ViewBox shownBox(const ViewBox& initial);

// The drawing-unit point under the centre of pixel (x, y), counted from the
// window's top left, of a width x height window that shows `box`.
void unitsAt(const ViewBox& box, int width, int height, int x, int y, double& ux, double& uy);

// Zooms by `notches` (positive: in) so that the drawing-unit point (ux, uy)
// stays where it is in the window. Past a bound nothing changes and the
// result is false.
bool zoomAbout(const ViewBox& initial, double ux, double uy, int notches, int highestNotch);

// The highest notch at which a pixel still spans at least 8 float steps of
// coordinates up to `largestCoordinate`, for pixels that span
// `unitsPerPixel` drawing units at the initial view.
int highestZoomNotch(double unitsPerPixel, double largestCoordinate);

// Back to the initial view; false when it was there already.
bool resetView();

// The mouse, as GLUT reports it: what a button event or a motion with a
// button held does to the view. True when the picture must be redrawn.
bool viewMouse(const ViewWindow& window, int button, int state, int x, int y);
bool viewMotion(const ViewWindow& window, int x, int y);
