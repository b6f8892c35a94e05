// OpenGL's fixed-function state as the programs use it, kept as plain
// values: the two matrix stacks, the viewport, the current and clear colours,
// the line width, the error flag. A colour is kept as the bytes the
// framebuffer would hold; the matrices as the desktop's driver computes them,
// bit for bit (raster/matrices.h). Drawing is the frame's (frame.cpp).
#include "web.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

using Matrix = std::array<float, 16>;
constexpr Matrix identity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
constexpr std::size_t deepestStack = 32;  // the driver's depth for both stacks

// Each stack starts with one identity matrix and glPopMatrix refuses to remove the last, so back()
// is valid everywhere below.
std::vector<Matrix> projectionStack{identity};
std::vector<Matrix> modelviewStack{identity};
GLenum matrixMode = GL_MODELVIEW;
GLenum pendingError = GL_NO_ERROR;
// The unclamped floats behind state.colour, kept because glGetFloatv hands them back while drawing
// reads only the packed bytes.
float currentColour[4] = {1.0f, 1.0f, 1.0f, 1.0f};

// Starts from zeros, so the viewport is 0 x 0 until glViewport is called. The matrices must match
// the tops of the two stacks from the start, as nothing copies them before the first change.
GlState state = [] {
    GlState s{};
    std::copy(identity.begin(), identity.end(), s.projection);
    std::copy(identity.begin(), identity.end(), s.modelview);
    s.lineWidth = 1.0f;
    s.colour = 0xFFFFFFFFu;
    s.clearColour = 0u;
    return s;
}();

// The first error stays until glGetError reads it; later ones are dropped meanwhile.
void recordError(GLenum error)
{
    if (pendingError == GL_NO_ERROR)
        pendingError = error;
}

std::vector<Matrix>& currentStack()
{
    return matrixMode == GL_PROJECTION ? projectionStack : modelviewStack;
}

// Copies both stack tops into the state that drawing and glGetFloatv read. Whatever alters a top
// must call this afterwards, or frames go on using the old matrix.
void matricesChanged()
{
    std::copy(projectionStack.back().begin(), projectionStack.back().end(), state.projection);
    std::copy(modelviewStack.back().begin(), modelviewStack.back().end(), state.modelview);
}

// A colour component as the framebuffer's byte: clamped, then rounded to the
// nearest, ties to even, from the single-precision value the driver keeps.
std::uint32_t componentByte(float value)
{
    const float clamped = std::min(std::max(value, 0.0f), 1.0f);
    // For example 0.5 gives 127.5, a tie, which goes to the even 128.
    return static_cast<std::uint32_t>(std::nearbyint(clamped * 255.0f));
}

// Red takes the lowest byte and alpha the highest: opaque red is 0xFF0000FF.
std::uint32_t colourBytes(const float rgba[4])
{
    return componentByte(rgba[0]) | componentByte(rgba[1]) << 8 | componentByte(rgba[2]) << 16 |
           componentByte(rgba[3]) << 24;
}

void setColour(float r, float g, float b, float a)
{
    currentColour[0] = r;
    currentColour[1] = g;
    currentColour[2] = b;
    currentColour[3] = a;
    state.colour = colourBytes(currentColour);
}

void multiplyCurrent(const float m[16])
{
    Matrix& top = currentStack().back();
    // The product gets its own array because the top is still an operand while it is computed.
    Matrix product;
    multiplyMatrices(top.data(), m, product.data());
    top = product;
    matricesChanged();
}

}  // namespace

const GlState& glState()
{
    // A reference to the live state, not a snapshot: a caller that needs today's values after
    // further gl calls has to copy them, as currentKey does.
    return state;
}

void setDepthBuffer(bool present)
{
    state.depthBuffer = present;
}

void resetViewport(int width, int height)
{
    glViewport(0, 0, width, height);
}

extern "C" {

void glMatrixMode(GLenum mode)
{
    if (mode != GL_MODELVIEW && mode != GL_PROJECTION) {
        recordError(GL_INVALID_ENUM);
        return;
    }
    matrixMode = mode;
}

void glLoadIdentity()
{
    currentStack().back() = identity;
    matricesChanged();
}

void glPushMatrix()
{
    std::vector<Matrix>& stack = currentStack();
    // The initial matrix counts, so 31 pushes succeed and the next one records the overflow.
    if (stack.size() >= deepestStack) {
        recordError(GL_STACK_OVERFLOW);
        return;
    }
    // The new top equals the old one, so the copies in the state stay right without
    // matricesChanged.
    stack.push_back(stack.back());
}

void glPopMatrix()
{
    std::vector<Matrix>& stack = currentStack();
    if (stack.size() <= 1) {
        recordError(GL_STACK_UNDERFLOW);
        return;
    }
    stack.pop_back();
    matricesChanged();
}

void glLoadMatrixf(const GLfloat* m)
{
    std::copy(m, m + 16, currentStack().back().begin());
    matricesChanged();
}

void glMultMatrixf(const GLfloat* m)
{
    multiplyCurrent(m);
}

void glOrtho(GLdouble left, GLdouble right, GLdouble bottom, GLdouble top, GLdouble nearVal,
             GLdouble farVal)
{
    // Equal bounds would divide by zero; they are refused before the current matrix is touched.
    if (left == right || bottom == top || nearVal == farVal) {
        recordError(GL_INVALID_VALUE);
        return;
    }
    float m[16];
    orthoMatrix(left, right, bottom, top, m);
    // orthoMatrix's depth is -1..1; any other comes out as the driver's.
    const auto n = static_cast<float>(nearVal);
    const auto f = static_cast<float>(farVal);
    // Adding 0.0f turns a negative zero into a positive one. With n = -1 and f = 1, m[10] is -1
    // and m[14] would be -0 without it; the picture keys compare matrices byte by byte, where the
    // two zeros differ.
    m[10] = -2.0f / (f - n) + 0.0f;
    m[14] = -(f + n) / (f - n) + 0.0f;
    multiplyCurrent(m);
}

void gluOrtho2D(GLdouble left, GLdouble right, GLdouble bottom, GLdouble top)
{
    glOrtho(left, right, bottom, top, -1.0, 1.0);
}

void glViewport(GLint x, GLint y, GLsizei width, GLsizei height)
{
    if (width < 0 || height < 0) {
        recordError(GL_INVALID_VALUE);
        return;
    }
    state.viewport[0] = x;
    state.viewport[1] = y;
    state.viewport[2] = width;
    state.viewport[3] = height;
}

void glLineWidth(GLfloat width)
{
    // Written as a negation so that NaN is refused along with zero and negative widths.
    if (!(width > 0.0f)) {
        recordError(GL_INVALID_VALUE);
        return;
    }
    state.lineWidth = width;
}

void glColor3d(GLdouble r, GLdouble g, GLdouble b)
{
    setColour(static_cast<float>(r), static_cast<float>(g), static_cast<float>(b), 1.0f);
}

void glColor3f(GLfloat r, GLfloat g, GLfloat b)
{
    setColour(r, g, b, 1.0f);
}

void glColor4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a)
{
    setColour(r, g, b, a);
}

void glColor3dv(const GLdouble* rgb)
{
    glColor3d(rgb[0], rgb[1], rgb[2]);
}

void glColor3ub(GLubyte r, GLubyte g, GLubyte b)
{
    // Dividing by 255 and rounding in componentByte gives each byte back unchanged.
    setColour(r / 255.0f, g / 255.0f, b / 255.0f, 1.0f);
}

void glClearColor(GLfloat r, GLfloat g, GLfloat b, GLfloat a)
{
    const float rgba[4] = {r, g, b, a};
    state.clearColour = colourBytes(rgba);
}

void glClear(GLbitfield mask)
{
    // Clearing colour starts a new frame, dropping the strokes and overlay spans gathered so far,
    // so it has to come before the frame's drawing. A mask without that bit does nothing.
    if (mask & GL_COLOR_BUFFER_BIT)
        beginFrame();
}

// Nothing is queued here to push out: showFrame hands the frame to the page.
void glFlush() {}

void glFinish() {}

GLenum glGetError()
{
    const GLenum error = pendingError;
    pendingError = GL_NO_ERROR;
    return error;
}

// An unknown name records an error and leaves the caller's values untouched.
void glGetIntegerv(GLenum name, GLint* values)
{
    switch (name) {
    case GL_VIEWPORT:
        std::copy(state.viewport, state.viewport + 4, values);
        break;
    case GL_MATRIX_MODE:
        values[0] = static_cast<GLint>(matrixMode);
        break;
    case GL_DEPTH_BITS:
        values[0] = state.depthBuffer ? 24 : 0;
        break;
    default:
        recordError(GL_INVALID_ENUM);
        break;
    }
}

void glGetFloatv(GLenum name, GLfloat* values)
{
    switch (name) {
    case GL_PROJECTION_MATRIX:
        std::copy(state.projection, state.projection + 16, values);
        break;
    case GL_MODELVIEW_MATRIX:
        std::copy(state.modelview, state.modelview + 16, values);
        break;
    case GL_LINE_WIDTH:
        values[0] = state.lineWidth;
        break;
    case GL_CURRENT_COLOR:
        // As they were set, not clamped: a component of 2.0 reads back as 2.0 though its byte is
        // 255.
        std::copy(currentColour, currentColour + 4, values);
        break;
    default:
        recordError(GL_INVALID_ENUM);
        break;
    }
}

}  // extern "C"
