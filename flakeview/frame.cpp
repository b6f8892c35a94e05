#include "frame.h"

#include "../shell/frame.h"
#include "../shell/overlays.h"
#include "../shell/stored_curve.h"
#include "koch.h"
#include "window.h"

#include <GL/glut.h>

#include <cstdio>
#include <sstream>

void drawCachedSnowflake()
{
    // Drawn also while a walk goes on in slices: the last picture stands in.
    storeCurve();
    drawCurve(visibleBox());
}

void onDisplay()
{
    glClear(GL_COLOR_BUFFER_BIT);
    setLineWidth(2.0f);
    glColor3d(0.111, 0.5, 0.5);
    drawCachedSnowflake();

    // The labels use their own -1..1 mapping over the whole viewport, so
    // they stay at the top left whatever the window's shape.
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    gluOrtho2D(-1.0, 1.0, -1.0, 1.0);
    glColor3d(0.5, 0.0, 0.0);
    for (const SceneLabel& label : overlayLabels())
        drawText(label.text, label.x, label.y);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    drawOverlays();
    glFlush();
    watchForGlErrors();
    announcePicture(level);
}

void drawText(std::string text, double x, double y)
{
    drawBitmapLine(text, x, y);
}

std::vector<SceneLabel> overlayLabels()
{
    return {{"flakeview", -0.9, 0.9}, {levelLabel(), -0.9, 0.8}, {"Izlaz: Esc", -0.9, 0.7}};
}

std::string levelLabel()
{
    std::ostringstream label;
    label << "nivoa " << level;
    return label.str();
}

void onIdle()
{
    const GLenum error = glGetError();
    if (error == GL_NO_ERROR) {
        glutIdleFunc(nullptr);
        return;
    }
    std::fputs("OpenGL ERROR: ", stderr);
    std::fputs(openGlErrorText(error), stderr);
    std::fputs("\n", stderr);
    std::fflush(stderr);
}

void watchForGlErrors()
{
    glutIdleFunc(onIdle);
}
