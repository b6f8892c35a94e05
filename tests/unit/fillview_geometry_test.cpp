#include "common/followed_point.h"
#include "fillview/console.h"
#include "fillview/hilbert.h"
#include "fillview/window.h"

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
    // Each segment takes four floats, x0, y0, x1, y1, while the capacity passed to walkHilbert
    // counts segments.
    std::vector<float> store(hilbertSegments(n) * 4);
    const HilbertWalk walk = walkHilbert(orientation, n, store.data(), hilbertSegments(n));
    EXPECT_EQ(walk.segments, hilbertSegments(n));
    EXPECT_EQ(walk.endX, penX);
    EXPECT_EQ(walk.endY, penY);
    std::vector<Point> vertices;
    // Both ends of each segment are kept, so an inner point of the path appears twice: level 1 has
    // 4 points but 6 vertices.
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
            // Even with nothing drawn, the pen's x is set to half a step. This reads the global
            // that the curve() call above has just left.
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
        // Segment i joins path points i and i + 1, stored as vertices 2i and 2i + 1. The values
        // must match exactly, without tolerance.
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
    // Level 2 has 4^2 - 1 = 15 segments, so 30 vertices.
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
    // Four cell centres 1.5 apart span 4.5, from -0.25 to 4.25.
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

            // Half a cell's side, the whole square being 6 wide: level 1 gives h = 1.5 and centres
            // 3 apart.
            const double h = 3.0 / std::pow(2.0, n);
            const bool upRight = (o == 'D' || o == 'L');
            // Each walk starts at h - 1 on both axes. D and L grow right and up from there; R and
            // U grow left and down by 6 - 2h, so their lowest centre is h - 1 - (6 - 2h) = 3h - 7.
            // At level 1 that is 0.5 or -2.5.
            const double low = upRight ? h - 1 : 3 * h - 7;  // first cell centre, world units
            std::set<std::pair<long, long>> visited;
            // Turns a vertex into a column and row and checks that it lies on a cell centre inside
            // the grid. For D at level 1, x = 3.5 gives (3.5 - 0.5) / 3 = 1, the second column.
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
                    // Exact equality: a segment must begin with the very floats its predecessor
                    // ended on.
                    ASSERT_EQ(v[k].x, v[k - 1].x);
                    ASSERT_EQ(v[k].y, v[k - 1].y);
                }
                ASSERT_FLOAT_EQ(std::hypot(v[k + 1].x - v[k].x, v[k + 1].y - v[k].y),
                                static_cast<float>(2 * h));
                visit(v[k + 1]);
            }
            // One starting point and cells - 1 ends make exactly as many visits as cells, so a
            // full set also proves that no cell was visited twice.
            EXPECT_EQ(visited.size(), cells);

            // D ends at the lower right, L at the upper left, R at the lower right of a square
            // lying left and below, U at that square's upper left. At level 1, D ends at (3.5,
            // 0.5).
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
    // hilbertFor returns a function's address, so comparing pointers shows which procedure was
    // chosen; a letter outside the four gives null.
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
    // A segment's start repeats the previous end, so only ends are added; n segments give n + 1
    // points.
    for (std::size_t i = 0; i < store.size(); i += 4)
        points.push_back({store[i + 2], store[i + 3]});
    return points;
}

std::vector<float> between(char orientation, int n, double rise)
{
    const std::size_t segments = hilbertSegments(n);
    std::vector<float> store(segments * 4);
    // The capacity is that of level n for any rise, as the figure keeps all its segments even when
    // they shrink to points at 0.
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
            // For n = 1 this is empty, and so is parents, which is why the branch below needs
            // another starting point.
            std::vector<float> lower(hilbertSegments(n - 1) * 4);
            walkHilbert(o, n - 1, lower.data(), hilbertSegments(n - 1));
            const std::vector<Point> to = pointsOf(upper);
            const std::vector<Point> parents = pointsOf(lower);
            // At 1.0 the floats must equal the plain walk's exactly, so the end of the movement
            // doesn't jump.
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
                        // The mean of the four points: for D at level 1 the x values 0.5, 0.5,
                        // 3.5, 3.5 give 2.
                        for (const Point& p : to) {
                            cx += p.x / 4;
                            cy += p.y / 4;
                        }
                    }
                    // Linear motion: at rise 0.5 a point going from 2 to 3.5 stands at 2.75.
                    EXPECT_NEAR(moved[i].x, cx + rise * (to[i].x - cx), 1e-6);
                    EXPECT_NEAR(moved[i].y, cy + rise * (to[i].y - cy), 1e-6);
                    // R and U are left out because their square shifts with the level: R starts at
                    // 0.5 on level 1 but at -0.25 on level 2 and runs to lower values, so the mean
                    // of its first four points can't be 0.5.
                    if (o == 'D' || o == 'L') {
                        double mx = 0.0;
                        double my = 0.0;
                        // Integer division finds the group: i = 6 gives 4, so points 4 to 7 are
                        // averaged.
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

namespace {

// Each orientation's four copies of the level below, in curve order, as
// its procedure calls them.
const struct {
    char orientation;
    char copies[4];
} copyOrientations[] = {
    {'D', {'L', 'D', 'D', 'R'}},
    {'L', {'D', 'L', 'L', 'U'}},
    {'R', {'U', 'R', 'R', 'D'}},
    {'U', {'R', 'U', 'U', 'L'}},
};

}  // namespace

TEST(HilbertCopies, EachIsTheLevelBelowInItsOrientationAtHalfSizeExactly)
{
    for (const auto& c : copyOrientations) {
        orientation = c.orientation;
        for (int n = 2; n <= 7; ++n) {
            std::vector<CopyRun> runs;
            fillviewProgram.copies(n, runs);
            ASSERT_EQ(runs.size(), 4u);
            const std::vector<Point> upper = curve(c.orientation, n);
            for (int q = 0; q < 4; ++q) {
                SCOPED_TRACE(std::string(1, c.orientation) + " level " + std::to_string(n) +
                             ", copy " + std::to_string(q));
                const std::vector<Point> lower = curve(c.copies[q], n - 1);
                const CopyRun& run = runs[static_cast<std::size_t>(q)];
                ASSERT_EQ(run.copy, q);
                ASSERT_EQ(run.count * 2, lower.size());
                const Point* copy = &upper[2 * run.first];
                // Half the size, moved: the cells are powers of two, so
                // every vertex exactly.
                const float dx = copy[0].x - lower[0].x / 2;
                const float dy = copy[0].y - lower[0].y / 2;
                for (std::size_t i = 0; i < lower.size(); ++i) {
                    ASSERT_EQ(copy[i].x, lower[i].x / 2 + dx) << i;
                    ASSERT_EQ(copy[i].y, lower[i].y / 2 + dy) << i;
                }
            }
        }
    }
    orientation = 'D';
}

TEST(HilbertCopyZoom, ItsCopyScaledByTwoAboutItsFixedPointIsTheLevelBelowExactly)
{
    for (const char o : orientations) {
        orientation = o;
        const CopyZoom zoom = fillviewProgram.copyZoom();
        EXPECT_EQ(zoom.factor, 2);
        for (int n = 2; n <= 8; ++n) {
            SCOPED_TRACE(std::string(1, o) + " level " + std::to_string(n));
            std::vector<CopyRun> runs;
            fillviewProgram.copies(n, runs);
            const CopyRun& run = runs.at(zoom.run);
            const std::vector<Point> upper = curve(o, n);
            const std::vector<Point> lower = curve(o, n - 1);
            ASSERT_EQ(run.count * 2, lower.size());
            for (std::size_t i = 0; i < lower.size(); ++i) {
                const Point& p = upper[2 * run.first + i];
                ASSERT_EQ(static_cast<float>(zoom.fixedX + 2.0 * (p.x - zoom.fixedX)), lower[i].x);
                ASSERT_EQ(static_cast<float>(zoom.fixedY + 2.0 * (p.y - zoom.fixedY)), lower[i].y);
            }
        }
    }
    orientation = 'D';
}

TEST(HilbertPointAlong, IsTheWalksPointAtThatLength)
{
    for (const char o : orientations) {
        for (int n = 1; n <= 8; ++n) {
            const std::vector<Point> vertices = curve(o, n);
            for (int k = 0; k <= 12; ++k) {
                CurvePlace place{};
                ASSERT_TRUE(placeAlong(k / 12.0, vertices.size() / 2, place));
                const Point& a = vertices[2 * place.segment];
                const Point& b = vertices[2 * place.segment + 1];
                double x = 0.0, y = 0.0;
                hilbertPointAlong(o, n, k / 12.0, x, y);
                EXPECT_EQ(x, a.x + (b.x - a.x) * place.along) << o << n << " " << k;
                EXPECT_EQ(y, a.y + (b.y - a.y) * place.along) << o << n << " " << k;
            }
        }
        // Level 0 has one cell and no segment: its centre, where the pen
        // starts.
        double x = 0.0, y = 0.0;
        hilbertPointAlong(o, 0, 0.5, x, y);
        EXPECT_EQ(x, 2.0) << o;
        EXPECT_EQ(y, 2.0) << o;
    }
}

TEST(HilbertPointAlong, StaysInACellOfItsLevelThatHoldsTheLimitPoint)
{
    // The limit point of t, to far below any level's cell: level 24's. R
    // and U stand on their first cell, up and right of the origin, and grow
    // down and left: their figure moves by a cell's side as the level
    // grows, and the cells are measured from the figure's corner.
    constexpr int deep = 24;
    const auto cellsHolding = [](double v, double cell, double slack) {
        // The cells k, counted from the first cell's corner at -1, whose
        // closed span along one axis holds v.
        const double at = (v + 1.0) / cell;
        return std::make_pair(static_cast<long>(std::ceil(at - 1.0 - slack)),
                              static_cast<long>(std::floor(at + slack)));
    };
    for (const char o : orientations) {
        for (int k = 0; k <= 12; ++k) {
            const double t = k / 12.0;
            double limitX = 0.0, limitY = 0.0;
            hilbertPointAlong(o, deep, t, limitX, limitY);
            if (o == 'R' || o == 'U') {
                limitX -= 6.0 / std::pow(2.0, deep);
                limitY -= 6.0 / std::pow(2.0, deep);
            }
            for (int n = 0; n <= 8; ++n) {
                double x = 0.0, y = 0.0;
                hilbertPointAlong(o, n, t, x, y);
                const double cell = 6.0 / std::pow(2.0, n);
                const bool drifts = o == 'R' || o == 'U';
                x -= drifts ? cell : 0.0;
                y -= drifts ? cell : 0.0;
                const double slack = 2.0 * std::pow(2.0, n - deep) + 1e-9;
                for (const auto& [p, limit] : {std::make_pair(x, limitX), std::make_pair(y, limitY)}) {
                    const auto ofPoint = cellsHolding(p, cell, 1e-9);
                    const auto ofLimit = cellsHolding(limit, cell, slack);
                    EXPECT_LE(std::max(ofPoint.first, ofLimit.first),
                              std::min(ofPoint.second, ofLimit.second))
                        << o << " t=" << k << "/12 level " << n << ": " << p << " and " << limit;
                }
            }
        }
    }
}
