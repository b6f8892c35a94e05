#include "picture_export.h"

#include "frame.h"
#include "window.h"
#include "koch.h"

Scene snowflakeFigureScene(int size, const MotionFigure& figure, bool colour)
{
    Scene scene;
    scene.size = size;
    scene.depthBuffer = false;  // the window is GLUT_RGB | GLUT_SINGLE
    const UnitBox box = shownBox(initialViewBox(size, size));
    orthoMatrix(box.left, box.right, box.bottom, box.top, scene.projection);
    identityMatrix(scene.modelview);

    // Below a rise of 1 the walk raises the tips of `walked` from the level
    // below, as the window shows a followed change.
    const std::size_t segments = snowflakeSegments(figure.walked);
    scene.segments.resize(segments * 4);
    startSnowflakeWalk(figure.walked, figure.rise, scene.segments.data(), segments);
    while (walkSnowflakePiece() < 1.0) {
    }
    scene.segments.resize(endSnowflakeWalk().segments * 4);
    scene.byPosition = colour;

    // The labels' overlay mapping, as the frame sets it.
    orthoMatrix(-1.0, 1.0, -1.0, 1.0, scene.labelProjection);
    const int read = level;
    level = figure.labelled;
    scene.labels = overlayLabels();
    level = read;
    return scene;
}

Scene snowflakeScene(int size, double morph, bool colour)
{
    // A level change's figure as the window shows it on the way up from
    // the level read: that level itself at 0, the next one's tips raised;
    // during a level change the labels show the level it goes to.
    const bool between = morph > 0.0;
    return snowflakeFigureScene(
        size, {between ? level + 1 : level, between ? morph : 1.0, morph >= 0.0 ? level + 1 : level},
        colour);
}
