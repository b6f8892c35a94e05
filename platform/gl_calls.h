// The OpenGL, GLU and GLUT functions the shared code (shell/, flakeview/,
// fillview/) may call: exactly those platform/web defines itself. The
// desktop's libraries have every function of their headers; the browser has
// these alone, so a call outside this table would build on Linux and Windows
// and fail only at the web link.
//
// The web build keeps it to the table at compile time. The shared code finds
// its GL headers in platform/web/shared_gl/ first: they include the
// compiler's own, for the types and constants, and then turn every function
// those declare that is not in the table into a name of
// __attribute__((unavailable)), whose message names this file. Poisoning
// cannot say why, and declaring only the listed functions would copy the
// headers' signatures. tools/gl_calls.py makes the list of the others from
// the preprocessed headers, and after the platform library is built checks
// that platform/web defines every function here and no other of the
// headers'.
//
// An X-macro: CALL(name) a function.
#pragma once

#define SHARED_GL_CALLS(CALL) \
    /* OpenGL: the matrices, the viewport, the colours, a frame, errors */ \
    CALL(glMatrixMode) \
    CALL(glLoadIdentity) \
    CALL(glPushMatrix) \
    CALL(glPopMatrix) \
    CALL(glLoadMatrixf) \
    CALL(glMultMatrixf) \
    CALL(glOrtho) \
    CALL(glViewport) \
    CALL(glLineWidth) \
    CALL(glColor3d) \
    CALL(glColor3f) \
    CALL(glColor4f) \
    CALL(glColor3dv) \
    CALL(glColor3ub) \
    CALL(glClearColor) \
    CALL(glClear) \
    CALL(glFlush) \
    CALL(glFinish) \
    CALL(glGetError) \
    CALL(glGetIntegerv) \
    CALL(glGetFloatv) \
    /* GLU */ \
    CALL(gluOrtho2D) \
    /* GLUT: the window, the handlers, redisplay, timers, the loop */ \
    CALL(glutInit) \
    CALL(glutInitDisplayMode) \
    CALL(glutInitWindowSize) \
    CALL(glutInitWindowPosition) \
    CALL(glutCreateWindow) \
    CALL(glutDisplayFunc) \
    CALL(glutReshapeFunc) \
    CALL(glutKeyboardFunc) \
    CALL(glutSpecialFunc) \
    CALL(glutMouseFunc) \
    CALL(glutMotionFunc) \
    CALL(glutWindowStatusFunc) \
    CALL(glutIdleFunc) \
    CALL(glutTimerFunc) \
    CALL(glutPostRedisplay) \
    CALL(glutSwapBuffers) \
    CALL(glutGet) \
    CALL(glutMainLoop)
