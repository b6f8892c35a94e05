#include "program.h"

namespace {

int noLevel = 0;
std::size_t noSegments()
{
    return 0;
}
void startNothing(float*, std::size_t) {}
double walkNothing()
{
    return 1.0;
}
Framing noFraming()
{
    return {};
}
void noView() {}

// Until a program is given, the handlers serve one that has nothing.
const ViewerProgram none{&noLevel,    0,           0,         noSegments, startNothing,
                         walkNothing, noSegments, noFraming, noView};
const ViewerProgram* served = &none;

}  // namespace

void useProgram(const ViewerProgram& program)
{
    served = &program;
}

const ViewerProgram& currentProgram()
{
    return *served;
}
