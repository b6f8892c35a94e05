// Work that outlasts a frame's share of time goes on in slices, each a task
// of the page's own (web/viewer/toolkit.js), so that events get through
// between them: the shell's work (a curve's walk) first, then the curve's
// pixels.
#include "../platform.h"
#include "web.h"

#include <emscripten.h>

namespace {

// A frame's share, in milliseconds, of the shell's work.
constexpr double frameBudget = 8.0;

SlicedWork shellWork = nullptr;

}  // namespace

bool runInSlices(SlicedWork work)
{
    shellWork = work;
    if (!work(pageClock() + frameBudget)) {
        shellWork = nullptr;
        return true;
    }
    requestSlices();
    return false;
}

double clockMilliseconds()
{
    return pageClock();
}

// The page's slice: `budget` milliseconds of work. Returns 1 while any is
// left.
extern "C" EMSCRIPTEN_KEEPALIVE int continueSlicedWork(double budget)
{
    const double deadline = pageClock() + budget;
    if (shellWork) {
        if (shellWork(deadline))
            return 1;
        shellWork = nullptr;
    }
    return continuePixelWork(deadline) ? 1 : 0;
}
