#include "frame.h"

#include "../common/curve_ranges.h"
#include "../platform/platform.h"
#include "handlers.h"
#include "koch.h"

#include <GL/glut.h>

#include <sstream>
#include <vector>

namespace {

// The snowflake of builtLevel, stored for drawing until the level changes.
bool built = false;
int builtLevel = 0;

void buildSnowflake()
{
    const std::size_t segments = snowflakeSegments(level);
    float* const room = curveStorage(segments);
    built = false;
    if (!room)
        return;  // the next frame tries again
    beginCurveBoxes();
    const SnowflakeWalk walk = walkSnowflake(room, segments);
    finishCurveBoxes();
    built = curveStored(walk.segments);
    builtLevel = level;
}

}  // namespace

void drawCachedSnowflake()
{
    if (!built || builtLevel != level)
        buildSnowflake();
    if (!built)
        return;
    static std::vector<SegmentRange> ranges;
    visibleRanges(visibleBox(), ranges);
    drawStoredCurve(ranges);
}

void onDisplay()
{
    glClear(GL_COLOR_BUFFER_BIT);
    glLineWidth(2.0f);
    glColor3d(0.111, 0.5, 0.5);
    drawCachedSnowflake();

    // The labels use their own -1..1 mapping over the whole viewport, so
    // they stay at the top left whatever the window's shape.
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    gluOrtho2D(-1.0, 1.0, -1.0, 1.0);
    glColor3d(0.5, 0.0, 0.0);
    for (const PictureLabel& label : overlayLabels())
        drawText(label.text, label.x, label.y);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glFlush();
    watchForGlErrors();
    reportPicture(level, 0);
}

void drawText(std::string text, double x, double y)
{
    drawBitmapText(text, x, y);
}

std::vector<PictureLabel> overlayLabels()
{
    return {{"flakeview", -0.9, 0.9}, {levelLabel(), -0.9, 0.8}, {"Izlaz: Esc", -0.9, 0.7}};
}

std::string levelLabel()
{
    std::ostringstream label;
    label << "nivoa " << level;
    return label.str();
}
