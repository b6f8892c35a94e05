#define GL_GLEXT_PROTOTYPES
#include "frame.h"

#include "handlers.h"
#include "koch.h"

#include <GL/freeglut.h>
#include <GL/glext.h>
#include <GL/glu.h>

#include <sstream>

namespace {

// The snowflake's segments live in one buffer object, written by the turtle
// through a mapping. It only grows, so stepping down and up again reuses it.
GLuint snowflakeBuffer = 0;
std::size_t bufferSegments = 0;  // room in the buffer
GLsizei vertexCount = 0;         // vertices written for builtLevel
bool built = false;
int builtLevel = 0;

void buildSnowflake()
{
    if (snowflakeBuffer == 0)
        glGenBuffers(1, &snowflakeBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, snowflakeBuffer);
    const std::size_t segments = snowflakeSegments(level);
    if (segments > bufferSegments) {
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(segments * 4 * sizeof(float)),
                     nullptr, GL_STATIC_DRAW);
        bufferSegments = segments;
    }
    vertexCount = 0;
    built = false;
    // A failed mapping leaves an OpenGL error for the idle report and
    // nothing to draw; the next frame tries again.
    auto* vertices = static_cast<float*>(glMapBuffer(GL_ARRAY_BUFFER, GL_WRITE_ONLY));
    if (vertices) {
        segmentOut = vertices;
        segmentOutEnd = vertices + bufferSegments * 4;
        drawSnowflake();
        vertexCount = static_cast<GLsizei>((segmentOut - vertices) / 2);
        segmentOut = segmentOutEnd = nullptr;
        built = glUnmapBuffer(GL_ARRAY_BUFFER) == GL_TRUE;
        builtLevel = level;
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

}  // namespace

void drawCachedSnowflake()
{
    if (!built || builtLevel != level)
        buildSnowflake();
    if (!built)
        return;
    glBindBuffer(GL_ARRAY_BUFFER, snowflakeBuffer);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, nullptr);
    glDrawArrays(GL_LINES, 0, vertexCount);
    glDisableClientState(GL_VERTEX_ARRAY);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void onDisplay()
{
    glClear(GL_COLOR_BUFFER_BIT);
    glLineWidth(2.0f);
    glColor3d(0.111, 0.5, 0.5);
    drawCachedSnowflake();

    // The labels use their own -1..1 mapping over the whole viewport, so
    // they stay at the top left whatever the window's shape.
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    gluOrtho2D(-1.0, 1.0, -1.0, 1.0);
    glColor3d(0.5, 0.0, 0.0);
    drawText("flakeview", -0.9, 0.9);
    drawText(levelLabel(), -0.9, 0.8);
    drawText("Izlaz: Esc", -0.9, 0.7);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glFlush();
    watchForGlErrors();
}

void drawText(std::string text, double x, double y)
{
    glRasterPos2d(x, y);
    for (const char c : text)
        glutBitmapCharacter(GLUT_BITMAP_9_BY_15, static_cast<unsigned char>(c));
}

std::string levelLabel()
{
    std::ostringstream label;
    label << "nivoa " << level;
    return label.str();
}
