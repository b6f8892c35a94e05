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
void noView() {}
CurveNumbers noNumbers(int level)
{
    return {level, 0, 0, 0, "", 0, "", 0, ""};
}

// Until a program is given, the handlers serve one that has nothing.
const ViewerProgram none{"",        "",        nullptr,   nullptr,   &noLevel,  0,         0,         noSegments, startNothing, walkNothing,
                         nothingWalked, noFraming, noView, noNumbers, 0.0, 0.0};
const ViewerProgram* served = &none;

// The numbers last worked out, and whose they are.
const ViewerProgram* numbersOf = nullptr;
CurveNumbers numbers;

}  // namespace

void useProgram(const ViewerProgram& program)
{
    served = &program;
}

const ViewerProgram& currentProgram()
{
    return *served;
}

const CurveNumbers& currentNumbers(int level)
{
    if (numbersOf != served || numbers.level != level) {
        numbers = served->numbers(level);
        numbersOf = served;
    }
    return numbers;
}
