// Work in slices on the desktop (X11 and Windows): none are needed, since a
// frame may take as long as its work, so the work runs to its end at once.
#include "platform.h"

#include <chrono>
#include <limits>

bool runInSlices(SlicedWork work)
{
    while (work(std::numeric_limits<double>::infinity())) {
    }
    return true;
}

bool timeToStop(double deadline)
{
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count() >= deadline;
}

void reportCurveWalk(double)
{
}

bool pictureBeingWorkedOut()
{
    return false;
}
