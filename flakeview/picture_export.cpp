#include "picture_export.h"

#include "frame.h"
#include "window.h"
#include "koch.h"

Scene snowflakeScene(int size, double morph, bool colour)
{
    Scene scene;
    scene.size = size;
    scene.depthBuffer = false;  // the window is GLUT_RGB | GLUT_SINGLE
    const UnitBox box = shownBox(initialViewBox(size, size));
    orthoMatrix(box.left, box.right, box.bottom, box.top, scene.projection);
    identityMatrix(scene.modelview);

    // A level change's figure as the window shows it on the way up from
    // the level read: that level itself at 0, the next one's tips raised.
    const bool between = morph > 0.0;
    const int walked = between ? level + 1 : level;
    const std::size_t segments = snowflakeSegments(walked);
    scene.segments.resize(segments * 4);
    startSnowflakeWalk(walked, between ? morph : 1.0, scene.segments.data(), segments);
    while (walkSnowflakePiece() < 1.0) {
    }
    scene.segments.resize(endSnowflakeWalk().segments * 4);
    scene.byPosition = colour;

    // The labels' overlay mapping, as the frame sets it; during a level change
    // the labels show the level it goes to.
    orthoMatrix(-1.0, 1.0, -1.0, 1.0, scene.labelProjection);
    const int read = level;
    if (morph >= 0.0)
        level = read + 1;
    scene.labels = overlayLabels();
    level = read;
    return scene;
}
