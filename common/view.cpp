#include "view.h"

#include <GL/glut.h>

#include <cmath>

int zoomNotches = 0;
double panX = 0.0;
double panY = 0.0;

namespace {

// GLUT reports the wheel as buttons 3 (away from the user) and 4 (toward).
constexpr int wheelAway = 3;
constexpr int wheelToward = 4;

// A drag pans by the pointer's whole-pixel distance from where it was
// anchored, so rounding never piles up along the way.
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

double width(const ViewBox& box)
{
    return box.right - box.left;
}

double height(const ViewBox& box)
{
    return box.top - box.bottom;
}

}  // namespace

ViewBox shownBox(const ViewBox& initial)
{
    if (atInitialView())
        return initial;
    const double zoom = zoomFactor(zoomNotches);
    const double centreX = (initial.left + initial.right) / 2 + panX;
    const double centreY = (initial.bottom + initial.top) / 2 + panY;
    const double halfWidth = width(initial) / 2 / zoom;
    const double halfHeight = height(initial) / 2 / zoom;
    return {centreX - halfWidth, centreX + halfWidth, centreY - halfHeight, centreY + halfHeight};
}

void unitsAt(const ViewBox& box, int width, int height, int x, int y, double& ux, double& uy)
{
    ux = box.left + (x + 0.5) / width * (box.right - box.left);
    uy = box.top - (y + 0.5) / height * (box.top - box.bottom);
}

bool zoomAbout(const ViewBox& initial, double ux, double uy, int notches, int highestNotch)
{
    const int target = zoomNotches + notches;
    if (notches == 0 || target < 0 || (notches > 0 && target > highestNotch))
        return false;
    // The point's distance from the centre scales with the box.
    const double scale = zoomFactor(zoomNotches) / zoomFactor(target);
    const double initialX = (initial.left + initial.right) / 2;
    const double initialY = (initial.bottom + initial.top) / 2;
    panX = ux - (ux - (initialX + panX)) * scale - initialX;
    panY = uy - (uy - (initialY + panY)) * scale - initialY;
    zoomNotches = target;
    return true;
}

int highestZoomNotch(double unitsPerPixel, double largestCoordinate)
{
    if (!std::isfinite(unitsPerPixel) || unitsPerPixel <= 0)
        return 0;
    const float largest = static_cast<float>(std::fabs(largestCoordinate));
    const double floatStep = std::nextafter(largest, INFINITY) - largest;
    int notch = 0;
    while (notch < 100 && unitsPerPixel / zoomFactor(notch + 1) >= 8 * floatStep)
        ++notch;
    return notch;
}

bool resetView()
{
    if (atInitialView())
        return false;
    zoomNotches = 0;
    panX = panY = 0.0;
    return true;
}

bool viewMouse(const ViewWindow& window, int button, int state, int x, int y)
{
    const bool inside = x >= 0 && y >= 0 && x < window.width && y < window.height;
    bool changed = false;
    switch (button) {
    case GLUT_LEFT_BUTTON:
        // The drag ends where the button is let go, whether or not a motion
        // was reported there (the browser's GLUT reports each motion late).
        if (state == GLUT_UP)
            changed = viewMotion(window, x, y);
        dragging = state == GLUT_DOWN;
        break;
    case wheelAway:
    case wheelToward:
        if (state == GLUT_DOWN && inside) {
            double ux = 0.0;
            double uy = 0.0;
            unitsAt(shownBox(window.initial), window.width, window.height, x, y, ux, uy);
            changed = zoomAbout(window.initial, ux, uy, button == wheelAway ? 1 : -1,
                                window.highestNotch);
        }
        break;
    case GLUT_RIGHT_BUTTON:
    case GLUT_MIDDLE_BUTTON:
        changed = state == GLUT_DOWN && resetView();
        break;
    default:
        break;
    }
    // A drag goes on from the view as it now is.
    if (dragging)
        anchorDrag(x, y);
    return changed;
}

bool viewMotion(const ViewWindow& window, int x, int y)
{
    if (!dragging || window.width <= 0 || window.height <= 0)
        return false;
    const double zoom = zoomFactor(zoomNotches);
    const double unitsPerPixelX = width(window.initial) / zoom / window.width;
    const double unitsPerPixelY = height(window.initial) / zoom / window.height;
    const double newPanX = dragPanX - (x - dragX) * unitsPerPixelX;
    const double newPanY = dragPanY + (y - dragY) * unitsPerPixelY;
    if (newPanX == panX && newPanY == panY)
        return false;
    panX = newPanX;
    panY = newPanY;
    return true;
}
