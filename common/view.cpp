#include "view.h"

#include "toolkit_codes.h"

#include <algorithm>
#include <cmath>

int zoomNotches = 0;
double panX = 0.0;
double panY = 0.0;
CopyZoomView copyZoomView;

namespace {

// A drag pans by the pointer's whole-pixel distance from where it was
// anchored, so rounding never piles up along the way. It lasts from a left
// button press to its release as the program saw them: the toolkit reports
// motion with any button held, and a release may never arrive.
bool dragging = false;
int dragX = 0;
int dragY = 0;
double dragPanX = 0.0;
double dragPanY = 0.0;

bool atInitialView()
{
    return zoomNotches == 0 && panX == 0.0 && panY == 0.0;
}

double zoomFactor(int notches)
{
    return std::pow(3.0, notches / 2.0);
}

void anchorDrag(int x, int y)
{
    dragX = x;
    dragY = y;
    dragPanX = panX;
    dragPanY = panY;
}

double width(const UnitBox& box)
{
    return box.right - box.left;
}

double height(const UnitBox& box)
{
    return box.top - box.bottom;
}

double centreX(const UnitBox& box)
{
    return (box.left + box.right) / 2;
}

double centreY(const UnitBox& box)
{
    return (box.bottom + box.top) / 2;
}

// Zoom notches the view never goes beyond, whatever the window: 3^50.
constexpr int deepestNotch = 100;

// The distance from `magnitude`, as a float, to the next float above it.
double floatStep(double magnitude)
{
    const float f = static_cast<float>(std::fabs(magnitude));
    if (!std::isfinite(f))
        return INFINITY;
    return std::nextafter(f, INFINITY) - f;
}

// Puts the offsets (offsetX, offsetY) of the shown box's centre within the
// figure's box widened by half the shown box, so that the figure is always
// in view or at its edge. With `orWhereItWas`, a centre may stay as far out
// as (fromX, fromY) was: a zoom about a point beyond the figure may have
// put it there, and a drag must not make it jump.
void keepFigureInReach(const Framing& window, double& offsetX, double& offsetY, double fromX,
                       double fromY, bool orWhereItWas)
{
    const double zoom = zoomFactor(zoomNotches);
    const double halfWidth = width(window.initial) / 2 / zoom;
    const double halfHeight = height(window.initial) / 2 / zoom;
    const auto clamp = [orWhereItWas](double& offset, double from, double low, double high) {
        if (orWhereItWas) {
            low = std::min(low, from);
            high = std::max(high, from);
        }
        offset = std::min(std::max(offset, low), high);
    };
    const double initialX = centreX(window.initial);
    const double initialY = centreY(window.initial);
    clamp(offsetX, fromX, window.figure.left - halfWidth - initialX,
          window.figure.right + halfWidth - initialX);
    clamp(offsetY, fromY, window.figure.bottom - halfHeight - initialY,
          window.figure.top + halfHeight - initialY);
}

}  // namespace

namespace {

UnitBox viewBox(const UnitBox& initial)
{
    if (atInitialView())
        return initial;
    const double zoom = zoomFactor(zoomNotches);
    const double x = centreX(initial) + panX;
    const double y = centreY(initial) + panY;
    const double halfWidth = width(initial) / 2 / zoom;
    const double halfHeight = height(initial) / 2 / zoom;
    return {x - halfWidth, x + halfWidth, y - halfHeight, y + halfHeight};
}

}  // namespace

UnitBox shownBox(const UnitBox& initial)
{
    const UnitBox box = viewBox(initial);
    const CopyZoomView& zoom = copyZoomView;
    if (zoom.scale == 1.0)
        return box;
    return {zoom.x + (box.left - zoom.x) / zoom.scale, zoom.x + (box.right - zoom.x) / zoom.scale,
            zoom.y + (box.bottom - zoom.y) / zoom.scale, zoom.y + (box.top - zoom.y) / zoom.scale};
}

void unitsAt(const UnitBox& box, int width, int height, int x, int y, double& ux, double& uy)
{
    ux = box.left + (x + 0.5) / width * (box.right - box.left);
    uy = box.top - (y + 0.5) / height * (box.top - box.bottom);
}

bool zoomAbout(const Framing& window, double ux, double uy, int notches)
{
    const int target = zoomNotches + notches;
    if (notches == 0 || target < 0)
        return false;
    // The point's distance from the centre scales with the box.
    const double scale = zoomFactor(zoomNotches) / zoomFactor(target);
    const double initialX = centreX(window.initial);
    const double initialY = centreY(window.initial);
    const double newPanX = ux - (ux - (initialX + panX)) * scale - initialX;
    const double newPanY = uy - (uy - (initialY + panY)) * scale - initialY;
    // Out is always allowed: the pixels grow faster than the coordinates.
    if (notches > 0 && !zoomAllowed(window, target, newPanX, newPanY))
        return false;
    panX = newPanX;
    panY = newPanY;
    zoomNotches = target;
    return true;
}

bool zoomAllowed(const Framing& window, int notches, double offsetX, double offsetY)
{
    if (notches <= 0)
        return true;
    if (window.width <= 0 || window.height <= 0)
        return false;
    // A stretched window's finer axis decides.
    const double unitsPerPixel = std::min(width(window.initial) / window.width,
                                          height(window.initial) / window.height);
    const double zoom = zoomFactor(notches);
    const double largest =
        std::max({std::fabs(window.figure.left), std::fabs(window.figure.right),
                  std::fabs(window.figure.bottom), std::fabs(window.figure.top),
                  std::fabs(centreX(window.initial) + offsetX) + width(window.initial) / 2 / zoom,
                  std::fabs(centreY(window.initial) + offsetY) + height(window.initial) / 2 / zoom});
    return unitsPerPixel / zoom >= 8 * floatStep(largest);
}

int highestZoomNotch(const Framing& window)
{
    int notch = 0;
    while (notch < deepestNotch && zoomAllowed(window, notch + 1, panX, panY))
        ++notch;
    return notch;
}

bool fitViewToWindow(const Framing& window)
{
    if (atInitialView())
        return false;
    const double keptX = panX;
    const double keptY = panY;
    const int keptNotches = zoomNotches;
    keepFigureInReach(window, panX, panY, panX, panY, false);
    // Out about the centre: the centre stays, and stays within reach.
    while (zoomNotches > 0 && !zoomAllowed(window, zoomNotches, panX, panY))
        --zoomNotches;
    return panX != keptX || panY != keptY || zoomNotches != keptNotches;
}

bool resetView()
{
    if (atInitialView())
        return false;
    zoomNotches = 0;
    panX = panY = 0.0;
    return true;
}

bool viewMouse(const Framing& window, int button, int state, int x, int y)
{
    const bool inside = x >= 0 && y >= 0 && x < window.width && y < window.height;
    bool changed = false;
    switch (button) {
    case toolkit::leftButton:
        // The drag ends where the button is let go, whether or not a motion
        // was reported there (the browser's GLUT reports each motion late).
        // A press while a drag goes on (its release was lost) starts it
        // afresh from here.
        if (state == toolkit::buttonUp)
            changed = viewMotion(window, x, y);
        dragging = state == toolkit::buttonDown;
        break;
    case toolkit::wheelLeftward:
    case toolkit::wheelRightward:
        break;  // notches of a wheel: no button, and nothing to do
    case toolkit::wheelAway:
    case toolkit::wheelToward:
        if (state == toolkit::buttonDown && inside) {
            double ux = 0.0;
            double uy = 0.0;
            unitsAt(shownBox(window.initial), window.width, window.height, x, y, ux, uy);
            changed = zoomAbout(window, ux, uy, button == toolkit::wheelAway ? 1 : -1);
        }
        break;
    case toolkit::rightButton:
    case toolkit::middleButton:
        endDrag();
        changed = state == toolkit::buttonDown && resetView();
        break;
    default:
        endDrag();  // any other button, pressed or let go, ends a drag
        break;
    }
    // A drag goes on from the view as it now is.
    if (dragging)
        anchorDrag(x, y);
    return changed;
}

void endDrag()
{
    dragging = false;
}

bool viewMotion(const Framing& window, int x, int y)
{
    if (!dragging || window.width <= 0 || window.height <= 0)
        return false;
    const double zoom = zoomFactor(zoomNotches);
    const double unitsPerPixelX = width(window.initial) / zoom / window.width;
    const double unitsPerPixelY = height(window.initial) / zoom / window.height;
    double newPanX = dragPanX - (x - dragX) * unitsPerPixelX;
    double newPanY = dragPanY + (y - dragY) * unitsPerPixelY;
    keepFigureInReach(window, newPanX, newPanY, panX, panY, true);
    if (newPanX == panX && newPanY == panY)
        return false;
    panX = newPanX;
    panY = newPanY;
    return true;
}
