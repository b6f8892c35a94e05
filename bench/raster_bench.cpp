// The browser's pixel work on its own, without a window: the pixels of every
// segment of flakeview's level-10 snowflake (or, built with
// RASTER_BENCH_FILLVIEW, fillview's level-8 curve; the two programs' pens
// share names) at the initial view, as a window of S pixels on a device k
// times finer (the phone's 372 pixels at scale 3, the desktop's own size at
// scale 1), then the mask turned into spans. Built for the desktop and, with
// emscripten, for Node.js, where it shows what WebAssembly makes of it.
// Prints medians; passes or fails nothing.
//
// Usage: flakeview_raster_bench [rounds]   (default 5), fillview_raster_bench
#ifdef RASTER_BENCH_FILLVIEW
#include "fillview/hilbert.h"
#else
#include "flakeview/koch.h"
#endif
#include "raster/raster_rules.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

double seconds()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

struct Figure {
    const char* name;
    std::vector<float> segments;
    float projection[16];
    float modelview[16];
    bool depthBuffer;
};

#ifndef RASTER_BENCH_FILLVIEW
Figure curveFigure(int& side)
{
    side = 900;
    Figure f{"flakeview 10", {}, {}, {}, false};
    level = 10;
    f.segments.resize(snowflakeSegments(level) * 4);
    walkSnowflake(f.segments.data(), snowflakeSegments(level));
    orthoMatrix(-0.8, 0.8, -0.8, 0.8, f.projection);
    identityMatrix(f.modelview);
    return f;
}

#else
Figure curveFigure(int& side)
{
    side = 700;
    Figure f{"fillview D 8", {}, {}, {}, true};
    f.segments.resize(hilbertSegments(8) * 4);
    walkHilbert('D', 8, f.segments.data(), hilbertSegments(8));
    identityMatrix(f.projection);
    orthoMatrix(-10.0, 10.0, -10.0, 10.0, f.modelview);
    return f;
}
#endif

double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

double best(const std::vector<double>& times)
{
    return *std::min_element(times.begin(), times.end());
}

void measure(const Figure& f, int side, int device, int rounds)
{
    const int viewport[4] = {0, 0, side, side};
    const LineState state = lineState(f.projection, f.modelview, viewport,
                                   {side, side, device, device}, 2.0f, f.depthBuffer);
    PixelMask mask;
    std::vector<PixelSpan> spans;
    std::vector<double> cover;
    std::vector<double> toSpans;
    const std::size_t count = f.segments.size() / 4;
    for (int round = 0; round <= rounds; ++round) {
        const double start = seconds();
        mask.reset(device, device);
        coverLines(state, f.segments.data(), count, mask);
        const double covered = seconds();
        spans.clear();
        mask.appendSpans(spans);
        const double done = seconds();
        if (round > 0) {  // the first warms up
            cover.push_back(covered - start);
            toSpans.push_back(done - covered);
        }
    }
    const double c = median(cover);
    std::printf("%-14s %5d %6d %9zu %10.1f %8.1f %8.1f %10.1f %8zu\n", f.name, side, device, count,
                c * 1000, best(cover) * 1000, c / count * 1e9, median(toSpans) * 1000, spans.size());
}

}  // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    std::printf("pixel work of the initial view, medians (and the best) of %d rounds after one "
                "warm-up\n"
                "figure          side device  segments   cover ms     best  ns/seg    spans ms     spans\n",
                rounds);
    int side = 0;
    const Figure figure = curveFigure(side);
    measure(figure, side, side, rounds);
    measure(figure, 372, 1116, rounds);
    return 0;
}
