// Work that outlasts a frame's share of time goes on in slices, each a task
// of the page's own (web/viewer/toolkit.js), so that events get through
// between them: the shell's work (a curve's walk) first, then the curve's
// pixels. A slice ends early when a frame or the user's input waits.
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

// A frame still to come has not shown the picture yet either.
EM_JS(int, framePending, (), {
    return Module['framePending'] ? 1 : 0;
})

bool pictureBeingWorkedOut()
{
    return shellWork != nullptr || pixelWorkGoesOn() || framePending();
}

// Whether the page has a frame to draw or, where the browser tells, the
// user's input waiting: either goes first.
EM_JS(int, somethingWaits, (), {
    return Module['framePending'] || (navigator.scheduling && navigator.scheduling.isInputPending &&
                                      navigator.scheduling.isInputPending()) ? 1 : 0;
})

// A frame's own share of work answers the clock alone: the frame is already
// what waiting input gets.
bool timeToStop(double deadline)
{
    return pageClock() >= deadline || (!frameBeingDrawn() && somethingWaits());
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
