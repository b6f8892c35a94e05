// coverLines, which takes four segments side by side and passes over those
// that can cover no pixel, against coverLine one segment at a time (which the
// GL tests hold to the renderer's own pixels): the same pixels, for random
// segments of every length and width, in flat views and one with w != 1,
// clipped or not, and for the snowflake's finest level on a fine device.
#include "raster/raster_rules.h"
#include "reference_koch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace {

int differingPixels(const PixelMask& a, const PixelMask& b)
{
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            count += a.at(x, y) != b.at(x, y);
    return count;
}

void expectSamePixels(const LineState& state, const std::vector<float>& segments)
{
    PixelMask one;
    PixelMask batch;
    one.reset(state.width, state.height);
    batch.reset(state.width, state.height);
    for (std::size_t i = 0; i + 3 < segments.size(); i += 4)
        coverLine(state, segments[i], segments[i + 1], segments[i + 2], segments[i + 3], one);
    coverLines(state, segments.data(), segments.size() / 4, batch);
    EXPECT_EQ(differingPixels(one, batch), 0);
}

// Segments in drawing units -1.3..1.3 (some beyond the view): a random walk
// of steps from a thousandth of a pixel to a few pixels, so that most start
// where the last ended, with ends on pixel centres and edges now and then.
std::vector<float> randomSegments(unsigned seed, float pixel, int count)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    std::uniform_int_distribution<int> pick(0, 9);
    std::vector<float> s;
    float x = 0.0f;
    float y = 0.0f;
    for (int i = 0; i < count; ++i) {
        if (pick(random) == 0 || std::fabs(x) > 1.3f || std::fabs(y) > 1.3f) {
            x = 1.3f * unit(random);  // a jump: the next segment starts afresh
            y = 1.3f * unit(random);
        }
        const float length = pixel * std::pow(10.0f, -3.0f + 3.5f * std::fabs(unit(random)));
        const float angle = 3.14159265f * unit(random);
        float nx = x + length * std::cos(angle);
        float ny = y + length * std::sin(angle);
        switch (pick(random)) {
        case 1: ny = y; break;                                  // along a row
        case 2: nx = x; break;                                  // along a column
        case 3: nx = std::round(nx / pixel * 2) * pixel / 2; break;  // on a half pixel
        case 4: ny = y + (nx - x); break;                       // a diagonal
        default: break;
        }
        s.insert(s.end(), {x, y, nx, ny});
        x = nx;
        y = ny;
    }
    return s;
}

TEST(CoverLines, AreCoverLineForRandomSegments)
{
    float identity[16];
    identityMatrix(identity);
    float tilted[16];  // w changes across the view: not a flat mapping
    identityMatrix(tilted);
    tilted[3] = 0.05f;
    tilted[7] = -0.03f;
    const int viewport[4] = {0, 0, 60, 60};
    for (const int device : {60, 90, 120, 157, 180}) {
        for (const bool depth : {true, false}) {
            for (const float* model : {identity, tilted}) {
                SCOPED_TRACE(std::to_string(device) + (depth ? " depth" : " no depth") +
                             (model == identity ? " flat" : " tilted"));
                const LineState state =
                    lineState(identity, model, viewport, {60, 60, device, device}, 2.0f, depth);
                expectSamePixels(state, randomSegments(device + depth, 2.0f / device, 40000));
            }
        }
    }
}

TEST(CoverLines, AreCoverLineForTheFinestSnowflake)
{
    std::vector<float> segments;
    reference::snowflake(10, [](void* into, const reference::Segment& g) {
        static_cast<std::vector<float>*>(into)->insert(
            static_cast<std::vector<float>*>(into)->end(),
            {float(g.x0), float(g.y0), float(g.x1), float(g.y1)});
    }, &segments);
    float projection[16];
    float modelview[16];
    orthoMatrix(-0.8, 0.8, -0.8, 0.8, projection);
    identityMatrix(modelview);
    const int viewport[4] = {0, 0, 372, 372};
    for (const int device : {372, 1116}) {
        SCOPED_TRACE(device);
        expectSamePixels(lineState(projection, modelview, viewport, {372, 372, device, device},
                                  2.0f, false),
                         segments);
    }
}

}  // namespace
