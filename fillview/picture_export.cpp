#include "picture_export.h"

#include "console.h"
#include "hilbert.h"
#include "window.h"

Picture hilbertPicture(int size)
{
    Picture picture;
    picture.size = size;
    picture.depthBuffer = true;  // GLUT's default display mode has one
    // main puts the world window into the model-view matrix, and so does
    // the view once the mouse has moved it.
    identityMatrix(picture.projection);
    const UnitBox box = shownWorldBox();
    orthoMatrix(box.left, box.right, box.bottom, box.top, picture.modelview);
    identityMatrix(picture.labelProjection);

    const std::size_t segments = hilbertFor(orientation) ? hilbertSegments(level) : 0;
    picture.segments.resize(segments * 4);
    picture.segments.resize(
        walkHilbert(orientation, level, picture.segments.data(), segments).segments * 4);
    return picture;
}
