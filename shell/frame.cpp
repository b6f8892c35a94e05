/*
 * Stands between the programs' frames and the platform: sizes and line widths go through
 * windowScale(), drawing calls and error texts are handed straight on, and the shared watching
 * state is packed into bit flags. announcePicture reports the picture first and then what is
 * watched.
 */
#include "frame.h"

#include "../platform/platform.h"
#include "program.h"
#include "watching.h"

#include <GL/gl.h>

void viewportSize(int& width, int& height)
{
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    width = windowPixels(viewport[2]);
    height = windowPixels(viewport[3]);
}

int windowPixels(int devicePixels)
{
    const double scale = windowScale();
    // Adding a half before the cast rounds to the nearest pixel for sizes of zero or more: 1001
    // device pixels at scale 1.5 make 667.33, so 667.
    return scale == 1.0 ? devicePixels : static_cast<int>(devicePixels / scale + 0.5);
}

void setLineWidth(float width)
{
    glLineWidth(static_cast<float>(width * windowScale()));
}

void drawBitmapLine(const std::string& text, double x, double y)
{
    drawBitmapText(text, x, y);
}

void drawLineSegments(const float* segments, std::size_t count)
{
    drawLinesUnderCurve(segments, count);
}

const char* openGlErrorText(unsigned int error)
{
    return glErrorText(error);
}

void reportWhatIsWatched(int level)
{
    const LevelChange& change = watching.change;
    const Tracing& pen = watching.pen;
    const LevelChange& zoom = watching.zoom;
    // A paused mark counts only while its own motion is active, so one left on an ended motion is
    // not reported.
    const bool stands = (change.active && change.paused) || (pen.active && pen.paused) ||
                        (zoom.active && zoom.paused);
    const int flags = (watching.followChanges ? watchFollowing : 0) | (stands ? watchPaused : 0) |
                      (pen.active ? watchTracing : 0) |
                      (watching.colourByPosition ? watchColoured : 0) |
                      (watching.numbersShown ? watchNumbers : 0) |
                      (watching.helpShown ? watchHelp : 0) |
                      (watching.stateLineShown ? watchStateLine : 0) |
                      (watching.fullScreen ? watchFullScreen : 0) |
                      (watching.copiesShown ? watchCopies : 0) |
                      (watching.pointFollowed ? watchPointFollowed : 0) |
                      (watching.newPartsShown ? watchNewParts : 0) |
                      (zoom.active ? watchZoomingCopy : 0);
    // With no change seen, -1 goes out in place of the change's t.
    reportWatching(flags, watching.changeSeen ? change.t : -1.0, watching.pointStep,
                   currentNumbers(level));
}

void announcePicture(int level)
{
    const char* letter = currentProgram().letter;
    reportPicture(level, letter ? *letter : 0);
    reportWhatIsWatched(level);
}
