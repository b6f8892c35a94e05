#include "picture_export.h"

#include "console.h"
#include "hilbert.h"

Picture hilbertPicture(int size)
{
    Picture picture;
    picture.size = size;
    picture.depthBuffer = true;  // GLUT's default display mode has one
    // main puts the world window into the model-view matrix.
    identityMatrix(picture.projection);
    orthoMatrix(-10.0, 10.0, -10.0, 10.0, picture.modelview);
    identityMatrix(picture.labelProjection);

    const std::size_t segments = hilbertFor(orientation) ? hilbertSegments(level) : 0;
    picture.segments.resize(segments * 4);
    picture.segments.resize(
        walkHilbert(orientation, level, picture.segments.data(), segments).segments * 4);
    return picture;
}
