#include "fillview/hilbert.h"

#include "common/curve_ranges.h"

#include "numbers_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Point {
    float x, y;
};

// The walk a frame makes: the pen started for level n, one procedure.
std::vector<Point> curve(char orientation, int n)
{
    std::vector<float> store(hilbertSegments(n) * 4);
    const HilbertWalk walk = walkHilbert(orientation, n, store.data(), hilbertSegments(n));
    EXPECT_EQ(walk.segments, hilbertSegments(n));
    EXPECT_EQ(walk.endX, penX);
    EXPECT_EQ(walk.endY, penY);
    std::vector<Point> vertices;
    for (std::size_t i = 0; i < store.size(); i += 2)
        vertices.push_back({store[i], store[i + 1]});
    return vertices;
}

const char orientations[] = {'D', 'L', 'R', 'U'};

TEST(Hilbert, LevelZeroAndBelowEmitNothing)
{
    for (char o : orientations)
        for (int n : {0, -1, -8}) {
            EXPECT_TRUE(curve(o, n).empty()) << o << " " << n;
            EXPECT_EQ(hilbertSegments(n), 0u);
            EXPECT_EQ(penX, step * 0.5f);
        }
}

TEST(Hilbert, LevelOnePaths)
{
    struct Case {
        char orientation;
        std::vector<std::pair<float, float>> path;
    };
    for (const Case& c : {Case{'D', {{0.5f, 0.5f}, {0.5f, 3.5f}, {3.5f, 3.5f}, {3.5f, 0.5f}}},
                          Case{'L', {{0.5f, 0.5f}, {3.5f, 0.5f}, {3.5f, 3.5f}, {0.5f, 3.5f}}},
                          Case{'R', {{0.5f, 0.5f}, {-2.5f, 0.5f}, {-2.5f, -2.5f}, {0.5f, -2.5f}}},
                          Case{'U', {{0.5f, 0.5f}, {0.5f, -2.5f}, {-2.5f, -2.5f}, {-2.5f, 0.5f}}}}) {
        SCOPED_TRACE(c.orientation);
        const std::vector<Point> v = curve(c.orientation, 1);
        ASSERT_EQ(v.size(), 6u);
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(v[2 * i].x, c.path[i].first);
            EXPECT_EQ(v[2 * i].y, c.path[i].second);
            EXPECT_EQ(v[2 * i + 1].x, c.path[i + 1].first);
            EXPECT_EQ(v[2 * i + 1].y, c.path[i + 1].second);
        }
    }
}

TEST(Hilbert, LevelTwoDownSpansItsSquare)
{
    const std::vector<Point> v = curve('D', 2);
    ASSERT_EQ(v.size(), 30u);
    float minX = 100, maxX = -100, minY = 100, maxY = -100;
    for (std::size_t i = 0; i < v.size(); i += 2) {
        EXPECT_FLOAT_EQ(std::hypot(v[i + 1].x - v[i].x, v[i + 1].y - v[i].y), 1.5f);
        for (const Point& p : {v[i], v[i + 1]}) {
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
    }
    EXPECT_EQ(minX, -0.25f);
    EXPECT_EQ(minY, -0.25f);
    EXPECT_EQ(maxX, 4.25f);
    EXPECT_EQ(maxY, 4.25f);
    EXPECT_EQ(v.back().x, 4.25f);
    EXPECT_EQ(v.back().y, -0.25f);
}

// For each level and orientation: 4^n - 1 chained segments of one cell each,
// through every cell centre exactly once, ending on the corner the
// orientation gives.
TEST(Hilbert, VisitsEveryCellOnceAndEndsOnItsCorner)
{
    for (int n = 1; n <= 8; ++n)
        for (char o : orientations) {
            SCOPED_TRACE(std::string(1, o) + " level " + std::to_string(n));
            const std::vector<Point> v = curve(o, n);
            const std::size_t cells = std::size_t(1) << (2 * n);
            ASSERT_EQ(v.size(), 2 * (cells - 1));
            ASSERT_EQ(hilbertSegments(n), cells - 1);  // what the frame makes room for

            const double h = 3.0 / std::pow(2.0, n);
            const bool upRight = (o == 'D' || o == 'L');
            const double low = upRight ? h - 1 : 3 * h - 7;  // first cell centre, world units
            std::set<std::pair<long, long>> visited;
            auto visit = [&](const Point& p) {
                const double i = (p.x - low) / (2 * h);
                const double j = (p.y - low) / (2 * h);
                ASSERT_NEAR(i, std::round(i), 1e-4);
                ASSERT_NEAR(j, std::round(j), 1e-4);
                ASSERT_GE(std::lround(i), 0);
                ASSERT_LT(std::lround(i), 1L << n);
                ASSERT_GE(std::lround(j), 0);
                ASSERT_LT(std::lround(j), 1L << n);
                visited.insert({std::lround(i), std::lround(j)});
            };
            visit(v[0]);
            for (std::size_t k = 0; k < v.size(); k += 2) {
                if (k > 0) {
                    ASSERT_EQ(v[k].x, v[k - 1].x);
                    ASSERT_EQ(v[k].y, v[k - 1].y);
                }
                ASSERT_FLOAT_EQ(std::hypot(v[k + 1].x - v[k].x, v[k + 1].y - v[k].y),
                                static_cast<float>(2 * h));
                visit(v[k + 1]);
            }
            EXPECT_EQ(visited.size(), cells);

            const std::pair<double, double> corner =
                o == 'D' ? std::pair{5 - h, h - 1}
              : o == 'L' ? std::pair{h - 1, 5 - h}
              : o == 'R' ? std::pair{h - 1, 3 * h - 7}
                         : std::pair{3 * h - 7, h - 1};
            EXPECT_NEAR(v.back().x, corner.first, 1e-5);
            EXPECT_NEAR(v.back().y, corner.second, 1e-5);
        }
}

TEST(Hilbert, OrientationLettersInEitherCase)
{
    EXPECT_EQ(hilbertFor('D'), hilbertFor('d'));
    EXPECT_EQ(hilbertFor('D'), &hilbertDown);
    EXPECT_EQ(hilbertFor('l'), &hilbertLeft);
    EXPECT_EQ(hilbertFor('r'), &hilbertRight);
    EXPECT_EQ(hilbertFor('U'), &hilbertUp);
    for (char other : {'\0', 'x', ' ', '\n', 'A', 'H'})
        EXPECT_EQ(hilbertFor(other), nullptr);
}

// The points a walk visits: the first segment's start, then every end.
std::vector<Point> pointsOf(const std::vector<float>& store)
{
    std::vector<Point> points;
    if (store.empty())
        return points;
    points.push_back({store[0], store[1]});
    for (std::size_t i = 0; i < store.size(); i += 4)
        points.push_back({store[i + 2], store[i + 3]});
    return points;
}

std::vector<float> between(char orientation, int n, double rise)
{
    const std::size_t segments = hilbertSegments(n);
    std::vector<float> store(segments * 4);
    EXPECT_EQ(walkHilbertBetween(orientation, n, rise, store.data(), segments).segments, segments);
    return store;
}

// What walking a change's figure leaves: its segments, where the pen ends,
// and the parts a small box in one corner meets by the boxes gathered.
struct BetweenWalk {
    std::vector<float> store;
    float endX, endY;
    std::vector<SegmentRange> cornerRanges;

    bool operator==(const BetweenWalk& other) const
    {
        return store == other.store && endX == other.endX && endY == other.endY &&
               cornerRanges == other.cornerRanges;
    }
};

BetweenWalk walkedBetween(char orientation, int n, double rise)
{
    BetweenWalk walked;
    const std::size_t segments = hilbertSegments(n);
    walked.store.assign(segments * 4, 0.0f);
    beginCurveBoxes();
    const HilbertWalk walk = walkHilbertBetween(orientation, n, rise, walked.store.data(), segments);
    finishCurveBoxes();
    walked.endX = walk.endX;
    walked.endY = walk.endY;
    visibleRanges({-1.0, -0.7, -1.0, -0.7}, walked.cornerRanges);
    return walked;
}

// A change's figures come one after another between the same two levels:
// each is what it is walked alone, whichever figures, levels and
// orientations came before it.
TEST(Hilbert, BetweenTwoLevelsEachFigureIsTheSameWhateverCameBefore)
{
    const struct {
        char orientation;
        int level;
        double rise;
    } figures[] = {{'D', 5, 0.25}, {'D', 5, 0.75}, {'U', 5, 0.25}, {'D', 4, 0.5},
                   {'D', 5, 0.0},  {'L', 1, 0.5},  {'D', 6, 0.25}, {'D', 5, 0.25}};
    std::vector<BetweenWalk> first;
    for (const auto& f : figures)
        first.push_back(walkedBetween(f.orientation, f.level, f.rise));
    // The same figures again, backwards: the last first.
    for (std::size_t i = std::size(figures); i-- > 0;) {
        SCOPED_TRACE(i);
        EXPECT_EQ(walkedBetween(figures[i].orientation, figures[i].level, figures[i].rise),
                  first[i]);
    }
    EXPECT_EQ(first[0], first.back());
}

// A level change's figure: points 4k to 4k + 3 of level n move from point
// k of level n - 1 (from level 0, which has none, from the middle of the
// four) to their own places; at 1 it is level n, at 0 level n - 1 with each
// point four times; for D and L each start is the middle of its four.
TEST(Hilbert, BetweenTwoLevelsEachPointMovesFromItsParent)
{
    for (char o : orientations) {
        for (int n : {1, 2, 3, 5}) {
            SCOPED_TRACE(std::string(1, o) + std::to_string(n));
            std::vector<float> upper(hilbertSegments(n) * 4);
            walkHilbert(o, n, upper.data(), hilbertSegments(n));
            std::vector<float> lower(hilbertSegments(n - 1) * 4);
            walkHilbert(o, n - 1, lower.data(), hilbertSegments(n - 1));
            const std::vector<Point> to = pointsOf(upper);
            const std::vector<Point> parents = pointsOf(lower);
            EXPECT_EQ(between(o, n, 1.0), upper);
            for (const double rise : {0.0, 0.5}) {
                const std::vector<Point> moved = pointsOf(between(o, n, rise));
                ASSERT_EQ(moved.size(), to.size());
                for (std::size_t i = 0; i < to.size(); ++i) {
                    double cx = 0.0;
                    double cy = 0.0;
                    if (n >= 2) {
                        cx = parents[i / 4].x;
                        cy = parents[i / 4].y;
                    } else {
                        for (const Point& p : to) {
                            cx += p.x / 4;
                            cy += p.y / 4;
                        }
                    }
                    EXPECT_NEAR(moved[i].x, cx + rise * (to[i].x - cx), 1e-6);
                    EXPECT_NEAR(moved[i].y, cy + rise * (to[i].y - cy), 1e-6);
                    if (o == 'D' || o == 'L') {
                        double mx = 0.0;
                        double my = 0.0;
                        for (std::size_t j = i / 4 * 4; j < i / 4 * 4 + 4; ++j) {
                            mx += to[j].x / 4;
                            my += to[j].y / 4;
                        }
                        EXPECT_NEAR(cx, mx, 1e-6);
                        EXPECT_NEAR(cy, my, 1e-6);
                    }
                }
            }
        }
    }
}

// The numbers the window shows, for the levels that bound them and a tie
// in the last digit, from the table the page's tests share.
TEST(HilbertNumbers, LinesForTheLevelsThatBoundThem)
{
    const auto table = expectedNumbers("fillview");
    ASSERT_GE(table.size(), 5u);
    for (const auto& [input, expected] : table)
        EXPECT_EQ(numberLines(hilbertNumbers(expected.level)), expected.lines) << input;
}

}  // namespace
