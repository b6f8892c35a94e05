#include "picture_export.h"

#include "console.h"
#include "hilbert.h"

#include <cmath>

namespace {

std::vector<float>* vertexOut = nullptr;

void recordVertex(float x, float y)
{
    vertexOut->push_back(x);
    vertexOut->push_back(y);
}

}  // namespace

Picture hilbertPicture(int size)
{
    Picture picture;
    picture.size = size;
    picture.depthBuffer = true;  // GLUT's default display mode has one
    // main puts the world window into the model-view matrix.
    identityMatrix(picture.projection);
    orthoMatrix(-10.0, 10.0, -10.0, 10.0, picture.modelview);
    identityMatrix(picture.labelProjection);

    const HilbertProcedure walk = hilbertFor(orientation);
    if (!walk)
        return picture;
    // The pen as the frame sets it.
    step = static_cast<float>(3.0 / std::pow(2.0, level));
    penX = penY = step * 0.5f;
    picture.segments.reserve(hilbertSegments(level) * 4);
    vertexOut = &picture.segments;
    const VertexSink previous = vertexSink;
    vertexSink = recordVertex;
    walk(level);
    vertexSink = previous;
    vertexOut = nullptr;
    return picture;
}
