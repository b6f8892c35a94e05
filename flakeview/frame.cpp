#include "frame.h"

#include "handlers.h"
#include "koch.h"

#include <GL/freeglut.h>
#include <GL/glu.h>

#include <sstream>

static void drawSegmentImmediate(double x0, double y0, double x1, double y1)
{
    glBegin(GL_LINES);
    glVertex2d(x0, y0);
    glVertex2d(x1, y1);
    glEnd();
}

void onDisplay()
{
    glClear(GL_COLOR_BUFFER_BIT);
    glLineWidth(2.0f);
    glColor3d(0.111, 0.5, 0.5);
    segmentSink = drawSegmentImmediate;
    drawSnowflake();

    // The labels use their own -1..1 mapping over the whole viewport, so
    // they stay at the top left whatever the window's shape.
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    gluOrtho2D(-1.0, 1.0, -1.0, 1.0);
    glColor3d(0.5, 0.0, 0.0);
    drawText("flakeview", -0.9, 0.9);
    drawText(levelLabel(), -0.9, 0.8);
    drawText("Izlaz: Esc", -0.9, 0.7);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glFlush();
    watchForGlErrors();
}

void drawText(std::string text, double x, double y)
{
    glRasterPos2d(x, y);
    for (const char c : text)
        glutBitmapCharacter(GLUT_BITMAP_9_BY_15, static_cast<unsigned char>(c));
}

std::string levelLabel()
{
    std::ostringstream label;
    label << "nivoa " << level;
    return label.str();
}
