#include "picture_export.h"

#include "frame.h"
#include "window.h"
#include "koch.h"

Picture snowflakePicture(int size, double morph, bool colour)
{
    Picture picture;
    picture.size = size;
    picture.depthBuffer = false;  // the window is GLUT_RGB | GLUT_SINGLE
    const UnitBox box = shownBox(initialViewBox(size, size));
    orthoMatrix(box.left, box.right, box.bottom, box.top, picture.projection);
    identityMatrix(picture.modelview);

    // A level change's figure as the window shows it on the way up from
    // the level read: that level itself at 0, the next one's tips raised.
    const bool between = morph > 0.0;
    const int walked = between ? level + 1 : level;
    const std::size_t segments = snowflakeSegments(walked);
    picture.segments.resize(segments * 4);
    startSnowflakeWalk(walked, between ? morph : 1.0, picture.segments.data(), segments);
    while (walkSnowflakePiece() < 1.0) {
    }
    picture.segments.resize(endSnowflakeWalk().segments * 4);
    picture.byPosition = colour;

    // The labels' overlay mapping, as the frame sets it; during a level change
    // the labels show the level it goes to.
    orthoMatrix(-1.0, 1.0, -1.0, 1.0, picture.labelProjection);
    const int read = level;
    if (morph >= 0.0)
        level = read + 1;
    picture.labels = overlayLabels();
    level = read;
    return picture;
}
