#include "picture_export.h"

#include "frame.h"
#include "handlers.h"
#include "koch.h"

Picture snowflakePicture(int size)
{
    Picture picture;
    picture.size = size;
    picture.depthBuffer = false;  // the window is GLUT_RGB | GLUT_SINGLE
    const ViewBox box = initialViewBox(size, size);
    orthoMatrix(box.left, box.right, box.bottom, box.top, picture.projection);
    identityMatrix(picture.modelview);

    picture.segments.resize(snowflakeSegments(level) * 4);
    segmentOut = picture.segments.data();
    segmentOutEnd = segmentOut + picture.segments.size();
    drawSnowflake();
    picture.segments.resize(static_cast<std::size_t>(segmentOut - picture.segments.data()));
    segmentOut = segmentOutEnd = nullptr;

    // The labels' overlay mapping, as the frame sets it.
    orthoMatrix(-1.0, 1.0, -1.0, 1.0, picture.labelProjection);
    picture.labels = overlayLabels();
    return picture;
}
