#include "koch.h"

#include "../common/curve_ranges.h"
#include "../common/followed_point.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

int level = 0;
double penX = 0.0;
double penY = 0.0;
double headingDeg = 0.0;
bool penDown = true;

float* segmentOut = nullptr;
float* segmentOutEnd = nullptr;

namespace {

// Whether turtleForward boxes its segments itself; off while kochCurve has
// boxed a whole block at once.
bool boxEachSegment = true;

double radians(double degrees)
{
    return degrees * 3.141592653589793 / 180.0;
}

// The snowflake only ever turns by multiples of 60 degrees, so the few
// headings it meets get their cosine and sine computed once, with the very
// expression a forward move would use, and looked up after that.
constexpr int turnsCovered = 256;  // headings -15360..15300 degrees
struct Direction {
    double cosine, sine;
};

struct DirectionTable {
    Direction entries[2 * turnsCovered];
    DirectionTable()
    {
        for (int turns = -turnsCovered; turns < turnsCovered; ++turns) {
            const double theta = radians(turns * 60.0);
            entries[turns + turnsCovered] = {std::cos(theta), std::sin(theta)};
        }
    }
};

const DirectionTable directions;

Direction directionOf(double degrees)
{
    if (degrees >= -60.0 * turnsCovered && degrees < 60.0 * turnsCovered) {
        const int turns = static_cast<int>(degrees / 60.0);
        if (turns * 60.0 == degrees)
            return directions.entries[turns + turnsCovered];
    }
    const double theta = radians(degrees);
    return {std::cos(theta), std::sin(theta)};
}

}  // namespace

void turtleForward(double length)
{
    const Direction d = directionOf(headingDeg);
    const double nextX = penX + length * d.cosine;
    const double nextY = penY + length * d.sine;
    if (penDown && segmentOutEnd - segmentOut >= 4) {
        const auto x0 = static_cast<float>(penX);
        const auto y0 = static_cast<float>(penY);
        const auto x1 = static_cast<float>(nextX);
        const auto y1 = static_cast<float>(nextY);
        segmentOut[0] = x0;
        segmentOut[1] = y0;
        segmentOut[2] = x1;
        segmentOut[3] = y1;
        segmentOut += 4;
        if (boxEachSegment)
            boxSegment(x0, y0, x1, y1);
    }
    penX = nextX;
    penY = nextY;
}

namespace {

// A level-3 curve is one block of the curve's boxes (4^3 = 64 segments). It
// lies inside the triangle on its chord whose apex stands sqrt(3)/6 of the
// chord to the left (the first turn's side): that triangle's box, widened by
// a few float steps for the rounding of the stored vertices, is the block's
// box, and no segment of it needs looking at.
constexpr int blockLevel = 3;
static_assert(std::size_t{1} << (2 * blockLevel) == segmentsPerBlock, "a block is one level-3 curve");

bool boxesWholeBlock(int n)
{
    return n == blockLevel && penDown && boxEachSegment && atBlockStart() &&
           segmentOutEnd - segmentOut >= static_cast<std::ptrdiff_t>(4 * segmentsPerBlock);
}

void boxBlockAhead(double length)
{
    const Direction d = directionOf(headingDeg);
    const double endX = penX + length * d.cosine;
    const double endY = penY + length * d.sine;
    const double rise = length * 0.28867513459481287;  // sqrt(3) / 6
    const double apexX = (penX + endX) / 2 - rise * d.sine;
    const double apexY = (penY + endY) / 2 + rise * d.cosine;
    // Coordinates stay below 1 in size: a float step there is 2^-23 at most.
    constexpr double slack = 1.0 / (1 << 20);
    boxWholeBlock(static_cast<float>(std::min({penX, endX, apexX}) - slack),
                static_cast<float>(std::min({penY, endY, apexY}) - slack),
                static_cast<float>(std::max({penX, endX, apexX}) + slack),
                static_cast<float>(std::max({penY, endY, apexY}) + slack));
}

}  // namespace

void kochCurve(int n, double length)
{
    if (n <= 0) {
        turtleForward(length);
        return;
    }
    if (boxesWholeBlock(n)) {
        boxBlockAhead(length);
        boxEachSegment = false;
        kochCurve(n, length);
        boxEachSegment = true;
        return;
    }
    const double part = length / 3.0;
    kochCurve(n - 1, part);
    headingDeg += 60.0;
    kochCurve(n - 1, part);
    headingDeg -= 120.0;
    kochCurve(n - 1, part);
    headingDeg += 60.0;
    kochCurve(n - 1, part);
}

void drawSnowflake()
{
    penX = -0.5;
    penY = 0.3;
    penDown = true;
    headingDeg = 0.0;
    kochCurve(level, 1.0);
    headingDeg -= 120.0;
    kochCurve(level, 1.0);
    headingDeg -= 120.0;
    kochCurve(level, 1.0);
}

namespace {

// The walk in pieces: level-6 curves (4,096 segments each), taken in the
// order the recursion takes them, with the turns it makes between them.
constexpr int pieceLevel = 6;
int piecesPerSide = 1;
int pieceCount = 0;
int nextPiece = 0;
int pieceCurveLevel = 0;
double pieceLength = 1.0;
float* pieceStore = nullptr;
double pieceRise = 1.0;
constexpr double turnsBetweenParts[3] = {60.0, -120.0, 60.0};

}  // namespace

void startSnowflakeWalk(int n, double rise, float* store, std::size_t room)
{
    pieceStore = store;
    segmentOut = store;
    segmentOutEnd = store + room * 4;
    pieceRise = n > 0 ? rise : 1.0;
    // drawSnowflake's start, then its three sides in pieces.
    penX = -0.5;
    penY = 0.3;
    penDown = true;
    headingDeg = 0.0;
    const int split = n > pieceLevel ? n - pieceLevel : 0;
    piecesPerSide = 1;
    pieceLength = 1.0;
    for (int i = 0; i < split; ++i) {
        piecesPerSide *= 4;
        pieceLength /= 3.0;  // as each level of the recursion divides it
    }
    pieceCurveLevel = n - split;
    pieceCount = 3 * piecesPerSide;
    nextPiece = 0;
}

double walkSnowflakePiece()
{
    if (nextPiece >= pieceCount)
        return 1.0;
    const int side = nextPiece / piecesPerSide;
    int index = nextPiece % piecesPerSide;
    if (index == 0 && side > 0) {
        headingDeg -= 120.0;
    } else if (index > 0) {
        // The turn the recursion makes before this part: at the deepest level
        // where the part is not the first of its four.
        while (index % 4 == 0)
            index /= 4;
        headingDeg += turnsBetweenParts[index % 4 - 1];
    }
    float* const pieceStart = segmentOut;
    kochCurve(pieceCurveLevel, pieceLength);
    if (pieceRise < 1.0)
        raiseTips(pieceStart, static_cast<std::size_t>(segmentOut - pieceStart) / 4, pieceRise);
    ++nextPiece;
    return static_cast<double>(nextPiece) / pieceCount;
}

SnowflakeWalk endSnowflakeWalk()
{
    const auto written = static_cast<std::size_t>(segmentOut - pieceStore) / 4;
    segmentOut = segmentOutEnd = nullptr;
    return {written, penX, penY};
}

void raiseTips(float* segments, std::size_t count, double rise)
{
    // Each four segments replace one of the level below: a, p1, tip, p3, b.
    for (std::size_t group = 0; group + 4 <= count; group += 4) {
        float* s = segments + 4 * group;
        const double middleX = (static_cast<double>(s[4]) + s[10]) / 2;  // p1, p3
        const double middleY = (static_cast<double>(s[5]) + s[11]) / 2;
        const auto tipX = static_cast<float>(middleX + rise * (s[6] - middleX));
        const auto tipY = static_cast<float>(middleY + rise * (s[7] - middleY));
        s[6] = s[8] = tipX;
        s[7] = s[9] = tipY;
    }
}

SnowflakeWalk walkSnowflake(float* store, std::size_t room)
{
    segmentOut = store;
    segmentOutEnd = store + room * 4;
    drawSnowflake();
    const auto written = static_cast<std::size_t>(segmentOut - store) / 4;
    segmentOut = segmentOutEnd = nullptr;
    return {written, penX, penY};
}

void snowflakePointAlong(int n, double t, double& x, double& y)
{
    const int levels = std::max(n, 0);
    CurvePlace place{};
    placeAlong(t, snowflakeSegments(levels), place);
    const std::size_t perSide = powerOfFour(levels);
    const std::size_t side = place.segment / perSide;
    std::size_t within = place.segment % perSide;
    x = -0.5;
    y = 0.3;
    for (std::size_t s = 0; s < side; ++s) {
        const Direction d = directionOf(-120.0 * static_cast<double>(s));
        x += d.cosine;
        y += d.sine;
    }
    double heading = -120.0 * static_cast<double>(side);
    double length = 1.0;
    // Each level of the recursion: the parts before the one the point lies
    // in, walked whole, and that part's heading.
    constexpr double turnBefore[4] = {0.0, 60.0, -120.0, 60.0};
    for (int m = levels; m >= 1; --m) {
        length /= 3.0;
        const std::size_t partSize = powerOfFour(m - 1);
        const std::size_t part = within / partSize;
        within %= partSize;
        for (std::size_t p = 0; p < part; ++p) {
            const Direction d = directionOf(heading);
            x += length * d.cosine;
            y += length * d.sine;
            heading += turnBefore[p + 1];
        }
    }
    const Direction d = directionOf(heading);
    x += place.along * length * d.cosine;
    y += place.along * length * d.sine;
}

std::size_t snowflakeSegments(int n)
{
    return 3 * powerOfFour(n);
}

CurveNumbers snowflakeNumbers(int level)
{
    const int n = std::max(level, 0);
    const double area = 8.0 / 5 - 3.0 / 5 * std::pow(4.0 / 9, n);
    return {level,
            static_cast<double>(snowflakeSegments(n)),
            std::pow(3.0, -n),
            3 * std::pow(4.0 / 3, n),
            "površina",
            area,
            " trougla",
            std::log(4.0) / std::log(3.0),
            "log 4 / log 3"};
}
