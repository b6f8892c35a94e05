// The compiler's OpenGL, GLU and GLUT headers as the shared code sees them in
// the browser: their types and constants, and only the functions of
// platform/gl_calls.h to call (that file says why and how). The headers
// beside this one all come here; it is found through the include path, as
// they are, so that #include_next reaches the compiler's own.
#ifndef SHARED_GL_LISTED_ONLY_H
#define SHARED_GL_LISTED_ONLY_H

#include_next <GL/gl.h>
#include_next <GL/glu.h>
#include_next <GL/glut.h>

// Every other function they declare, unavailable (made by tools/gl_calls.py).
#include <unlisted_gl_calls.h>

#include "../../../gl_calls.h"

// Each listed function is the headers' own and left callable.
#define SHARED_GL_LISTED(name) static_assert(sizeof(&name) != 0, #name);
SHARED_GL_CALLS(SHARED_GL_LISTED)
#undef SHARED_GL_LISTED

#endif
