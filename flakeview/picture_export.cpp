#include "picture_export.h"

#include "frame.h"
#include "window.h"
#include "koch.h"

Picture snowflakePicture(int size)
{
    Picture picture;
    picture.size = size;
    picture.depthBuffer = false;  // the window is GLUT_RGB | GLUT_SINGLE
    const UnitBox box = shownBox(initialViewBox(size, size));
    orthoMatrix(box.left, box.right, box.bottom, box.top, picture.projection);
    identityMatrix(picture.modelview);

    const std::size_t segments = snowflakeSegments(level);
    picture.segments.resize(segments * 4);
    picture.segments.resize(walkSnowflake(picture.segments.data(), segments).segments * 4);

    // The labels' overlay mapping, as the frame sets it.
    orthoMatrix(-1.0, 1.0, -1.0, 1.0, picture.labelProjection);
    picture.labels = overlayLabels();
    return picture;
}
