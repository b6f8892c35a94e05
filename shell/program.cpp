/*
 * Keeps which viewer program the shell serves, with the curve numbers last worked out for it, in
 * one file-local record. The record starts on an empty program, so a caller that asks before
 * useProgram still gets an object it can call. Switching programs only moves a pointer; the
 * numbers follow at the next request.
 */
#include "program.h"

namespace {

int noLevel = 0;
std::size_t noSegments(int)
{
    return 0;
}
void startNothing(int, double, float*, std::size_t) {}
double walkNothing()
{
    // A walk ends when this reaches 1; a smaller value would keep the caller's loop going.
    return 1.0;
}
std::size_t nothingWalked()
{
    return 0;
}
Framing noFraming()
{
    return {};
}
Framing noFramingFor(int, int)
{
    return {};
}
void noView() {}
void noCopies(int, std::vector<CopyRun>& runs)
{
    runs.clear();
}
CurveNumbers noNumbers(int level)
{
    return {level, 0, 0, 0, "", 0, "", 0, ""};
}
CopyZoom noCopyZoom()
{
    return {1, 0.0, 0.0, 0};
}
void noPoint(int, double, double& x, double& y)
{
    x = y = 0.0;
}

// Until a program is given, the handlers serve one that has nothing.
const ViewerProgram none{"",           "",        nullptr,     nullptr,
                         &noLevel,     0,         0,           noSegments,
                         startNothing, walkNothing, nothingWalked, noFraming,
                         noFramingFor, noView,    noNumbers,   0.0,         0.0,
                         noCopies,     {0, 0, 0}, nullptr,     noCopyZoom,
                         noPoint};
// The program served, and its numbers last worked out (whose they are).
struct Served {
    const ViewerProgram* program = &none;
    const ViewerProgram* numbersOf = nullptr;
    CurveNumbers numbers{};
};
Served served;

}  // namespace

void useProgram(const ViewerProgram& program)
{
    served.program = &program;
}

const ViewerProgram& currentProgram()
{
    return *served.program;
}

const CurveNumbers& currentNumbers(int level)
{
    // Level 3 of one program says nothing of level 3 of another, so both must match.
    if (served.numbersOf != served.program || served.numbers.level != level) {
        served.numbers = served.program->numbers(level);
        served.numbersOf = served.program;
    }
    return served.numbers;
}
