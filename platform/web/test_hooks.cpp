// What the tests ask of the program in the browser: the view shown
// (common/view.h, which the platform header brings), to export the same
// picture.
#include "../platform.h"

#include <emscripten.h>

extern "C" EMSCRIPTEN_KEEPALIVE double viewState(int which)
{
    return which == 0 ? zoomNotches : which == 1 ? panX : panY;
}
