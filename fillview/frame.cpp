#include "frame.h"

#include "../shell/frame.h"
#include "../shell/overlays.h"
#include "../shell/stored_curve.h"
#include "console.h"
#include "hilbert.h"
#include "window.h"

#include <GL/glut.h>

void onDisplay()
{
    startPen(level);
    const bool stored = storeCurve();
    // The pen ends where the walk would leave it, walked or not (a followed
    // change walks other levels too: the step is the level's again).
    if (stored) {
        startPen(level);
        penX = walkEndX;
        penY = walkEndY;
    }
    setLineWidth(2.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glColor3d(0.111, 0.5, 0.5);
    if (stored) {
        fitViewToViewport();
        // Only what the window can show: the same pixels, fewer segments.
        drawCurve(visibleBox());
    }
    drawOverlays();
    glutSwapBuffers();
    glFlush();
    announcePicture(level);
}
