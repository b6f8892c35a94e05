#include "picture_export.h"

#include "console.h"
#include "hilbert.h"
#include "window.h"

Scene hilbertFigureScene(int size, const MotionFigure& figure, bool colour)
{
    Scene scene;
    scene.size = size;
    scene.depthBuffer = true;  // GLUT's default display mode has one
    // main puts the world window into the model-view matrix, and so does
    // the view once the mouse has moved it.
    identityMatrix(scene.projection);
    const UnitBox box = shownWorldBox();
    orthoMatrix(box.left, box.right, box.bottom, box.top, scene.modelview);
    identityMatrix(scene.labelProjection);

    // Below a rise of 1, the figure between the level below `walked` and
    // `walked`, as the window shows a followed change.
    const std::size_t segments = hilbertFor(orientation) ? hilbertSegments(figure.walked) : 0;
    scene.segments.resize(segments * 4);
    scene.segments.resize(walkHilbertBetween(orientation, figure.walked, figure.rise,
                                               scene.segments.data(), segments)
                                .segments *
                            4);
    scene.byPosition = colour;
    return scene;
}

Scene hilbertScene(int size, double morph, bool colour)
{
    // A level change's figure as the window shows it on the way up from the
    // level read: that level itself at 0.
    const bool between = morph > 0.0;
    const int walked = between ? level + 1 : level;
    return hilbertFigureScene(size, {walked, between ? morph : 1.0, walked}, colour);
}
