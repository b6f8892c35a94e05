// Windows: the console is switched to binary, and the window's icon travels
// in the executable (the resource GLUT_ICON, which freeglut gives the window
// class it registers), so nothing is left to do once the window exists.
#include "../platform.h"

#include <fcntl.h>
#include <io.h>

#include <cstdio>

void prepareProcess()
{
    // The C run-time library opens the standard streams in text mode: it
    // writes "\n" as "\r\n", and on input turns "\r\n" into "\n" and stops
    // at a Ctrl-Z anywhere in a pipe. The dialogue's bytes are to be the same
    // as on every other platform.
    // The renderer's memory is the OpenGL driver's own business here: the
    // Linux build's setting is one of glibc's, which Windows programs do
    // not use.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}

void identifyWindow(const char*, const char*, const IconArt&)
{
}
