/*
 * Opens a freeglut window and reads back what was drawn in it, either as pixels or as the line
 * coordinates OpenGL reports in feedback mode. The OpenGL calls act on the current context, so
 * openTestWindow must come before the others, except litPixels, which works on a plain array. The
 * white clear colour set there is the background litPixels counts against.
 */
#include "gl_test_window.h"

#include <GL/freeglut.h>

void openTestWindow(const char* title, int width, int height, unsigned int displayMode)
{
    int argc = 1;
    char name[] = "gl_test";
    char* argv[] = {name, nullptr};
    glutInit(&argc, argv);
    glutInitDisplayMode(displayMode);
    glutInitWindowSize(width, height);
    glutCreateWindow(title);
    glClearColor(1.0f, 1.0f, 1.0f, 0.0f);
    glutDisplayFunc([] {});
    // glutMainLoopEvent handles pending events and returns, whereas glutMainLoop would keep
    // control from the test.
    for (int i = 0; i < 10; ++i)
        glutMainLoopEvent();
}

std::vector<unsigned char> readPixels(int width, int height)
{
    glFinish();
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 3);
    // The default alignment of 4 would pad rows: at width 5, 15 bytes become 16 and the read would
    // overrun the vector.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

std::size_t litPixels(const std::vector<unsigned char>& rgb)
{
    std::size_t lit = 0;
    // The size must be a multiple of three, as i + 1 and i + 2 are read unchecked.
    for (std::size_t i = 0; i < rgb.size(); i += 3)
        lit += rgb[i] != 255 || rgb[i + 1] != 255 || rgb[i + 2] != 255;
    return lit;
}

std::vector<float> feedbackLines(void (*draw)(), std::size_t maxLines)
{
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // Object x = 8 becomes clip 1, then window 8 * 1 + 0 = 8.
    glScaled(0.125, 0.125, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glViewport(-8, -8, 16, 16);  // window = 8 * clip + 0

    // A line is a token and two 2D vertices.
    std::vector<GLfloat> buffer(maxLines * 5 + 1);
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_2D, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    const GLint used = glRenderMode(GL_RENDER);  // negative on overflow

    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);

    std::vector<float> lines;
    // With 10 values used, i takes 0 and 5; a negative count skips the loop and gives an empty
    // result.
    for (GLint i = 0; i + 4 < used; i += 5) {
        const auto token = static_cast<GLenum>(buffer[static_cast<std::size_t>(i)]);
        if (token != GL_LINE_TOKEN && token != GL_LINE_RESET_TOKEN)
            return {};  // anything but lines: report nothing, the test fails
        lines.insert(lines.end(), buffer.begin() + i + 1, buffer.begin() + i + 5);
    }
    return lines;
}

void clearGlErrors()
{
    while (glGetError() != GL_NO_ERROR) {
    }
}
