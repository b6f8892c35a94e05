#include "stored_curve.h"

#include "../common/curve_ranges.h"
#include "../common/palette.h"
#include "../platform/platform.h"
#include "program.h"
#include "watching.h"

#include <GL/glut.h>

#include <algorithm>
#include <vector>

namespace {

// What the store holds, or is having walked into it in slices that have not
// ended yet: a level's curve, or, during a followed change, the figure rise
// of the way up to that level from the one below.
struct CurveInStore {
    int level = 0;
    double rise = 1.0;

    bool operator==(const CurveInStore& other) const
    {
        return level == other.level && rise == other.rise;
    }
};

// The store's state as the shell sees it: whether it holds a curve, which,
// and the walk going on into it. How many segments it holds is the
// platform's to say (storedSegmentCount): it drops them when the driver
// loses its buffer.
struct StoreState {
    bool stored = false;
    CurveInStore inStore;
    bool walking = false;
    CurveInStore walked;
    bool walkedInOneGo = false;
};
StoreState store;

// The curve the frame shows: the program's level, or where a followed
// change has come (its ends are the levels' own curves).
CurveInStore curveShown()
{
    // A zoom into a copy shows the level it zooms into until its end.
    if (watching.zoom.active && watching.zoom.t < 1.0)
        return {watching.zoom.from, 1.0};
    const LevelChange& change = watching.change;
    if (!change.active)
        return {*currentProgram().level, 1.0};
    const double rise = riseOf(change);
    if (rise <= 0.0)
        return {lowerLevel(change), 1.0};
    return {lowerLevel(change) + 1, rise};
}

bool walkSome(double deadline)
{
    const ViewerProgram& program = currentProgram();
    for (;;) {
        const double done = program.walkPiece();
        if (done >= 1.0)
            break;
        if (timeToStop(deadline)) {
            reportCurveWalk(done);
            return true;
        }
    }
    finishCurveBoxes();
    store.stored = curveStored(program.endWalk());
    store.inStore = store.walked;
    store.walking = false;
    reportCurveWalk(1.0);
    // A walk that outlasted its frame: the frame that shows it.
    if (!store.walkedInOneGo)
        glutPostRedisplay();
    return false;
}

// Draws `ranges` cut off after segment `end`.
void drawRangesUpTo(const std::vector<SegmentRange>& ranges, std::size_t end)
{
    static std::vector<SegmentRange> cut;
    cut.clear();
    for (const SegmentRange& r : ranges) {
        if (r.first >= end)
            break;
        cut.push_back({r.first, r.first + r.count <= end ? r.count : end - r.first});
    }
    drawStoredCurve(cut);
}

// Draws `ranges` (up to segment `end`) in the palette's colours, step by
// step along the curve of `total` segments.
void drawByPosition(const std::vector<SegmentRange>& ranges, std::size_t end, std::size_t total)
{
    static std::vector<SegmentRange> band;
    std::size_t next = 0;  // the first range that may reach into the step
    for (int step = 0; step < paletteSteps; ++step) {
        const std::size_t first = bandStart(step, total);
        const std::size_t last = std::min(bandStart(step + 1, total), end);
        if (first >= last)
            continue;
        band.clear();
        while (next < ranges.size() && ranges[next].first + ranges[next].count <= first)
            ++next;
        for (std::size_t i = next; i < ranges.size() && ranges[i].first < last; ++i) {
            const std::size_t from = ranges[i].first > first ? ranges[i].first : first;
            const std::size_t to = ranges[i].first + ranges[i].count < last
                                       ? ranges[i].first + ranges[i].count
                                       : last;
            band.push_back({from, to - from});
        }
        if (band.empty())
            continue;
        const PaletteColour colour = paletteColour(step);
        glColor3ub(colour.r, colour.g, colour.b);
        drawStoredCurve(band);
    }
}

// The four copies of the level below over the curve just drawn, each in its
// colour (blue, orange, reddish purple, bluish green: a set told apart with
// each kind of colour blindness): the same segments, so the same pixels in
// other colours; the segments that join the copies keep the curve's.
void drawCopies(const std::vector<SegmentRange>& ranges, std::size_t end)
{
    static std::vector<CopyRun> runs;
    static std::vector<SegmentRange> band;
    currentProgram().copies(*currentProgram().level, runs);
    for (int copy = 0; copy < 4; ++copy) {
        band.clear();
        for (const CopyRun& run : runs) {
            if (run.copy != copy)
                continue;
            const std::size_t last = std::min(run.first + run.count, end);
            for (const SegmentRange& r : ranges) {
                const std::size_t from = std::max(r.first, run.first);
                const std::size_t to = std::min(r.first + r.count, last);
                if (from < to)
                    band.push_back({from, to - from});
            }
        }
        if (band.empty())
            continue;
        std::sort(band.begin(), band.end(),
                  [](const SegmentRange& a, const SegmentRange& b) { return a.first < b.first; });
        const PaletteColour colour = copyColour(copy);
        glColor3ub(colour.r, colour.g, colour.b);
        drawStoredCurve(band);
    }
}

// Whether the store holds a followed change's figure, part old, part new,
// and N asks for them told apart.
bool newPartsShown()
{
    const LevelChange& change = watching.change;
    return watching.newPartsShown && change.active && store.stored &&
           store.inStore.level == lowerLevel(change) + 1;
}

// Vermillion, clearly apart from the curve's teal and the copies' colours.
void useNewPartsColour()
{
    glColor3ub(0xd5, 0x5e, 0x00);
}

// The new parts of `ranges` (up to segment `end`) over the figure just
// drawn: the same segments, so the same pixels, in their own colour.
void drawNewParts(const NewParts& parts, const std::vector<SegmentRange>& ranges, std::size_t end)
{
    static std::vector<SegmentRange> band;
    band.clear();
    for (const SegmentRange& r : ranges) {
        const std::size_t last = std::min(r.first + r.count, end);
        for (std::size_t group = r.first - r.first % parts.period; group < last;
             group += parts.period) {
            const std::size_t from = std::max(r.first, group + parts.first);
            const std::size_t to = std::min(last, group + parts.first + parts.count);
            if (from < to)
                band.push_back({from, to - from});
        }
    }
    if (band.empty())
        return;
    useNewPartsColour();
    drawStoredCurve(band);
}

// While the view zooms into a copy: the rest of the curve faint, the copy
// in the curve's colour over it, so that at the end the copy alone stands,
// where the level below's own curve stands.
bool drawZoomedCopy(const std::vector<SegmentRange>& ranges, std::size_t end)
{
    if (!(watching.zoom.active && watching.zoom.t < 1.0) || watching.colourByPosition ||
        end < storedSegmentCount())
        return false;
    const ViewerProgram& program = currentProgram();
    static std::vector<CopyRun> runs;
    program.copies(watching.zoom.from, runs);
    const std::size_t which = program.copyZoom().run;
    if (which >= runs.size())
        return false;
    GLfloat colour[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    glGetFloatv(GL_CURRENT_COLOR, colour);
    glColor3ub(0xc8, 0xc8, 0xc8);
    drawStoredCurve(ranges);
    static std::vector<SegmentRange> band;
    band.clear();
    const CopyRun& run = runs[which];
    for (const SegmentRange& r : ranges) {
        const std::size_t from = std::max(r.first, run.first);
        const std::size_t to = std::min(r.first + r.count, run.first + run.count);
        if (from < to)
            band.push_back({from, to - from});
    }
    glColor3f(colour[0], colour[1], colour[2]);
    if (!band.empty())
        drawStoredCurve(band);
    return true;
}

}  // namespace

bool storeCurve()
{
    const ViewerProgram& program = currentProgram();
    const CurveInStore wanted = curveShown();
    if (store.stored && store.inStore == wanted)
        return true;
    if (store.walking && store.walked == wanted)
        return false;  // the walk goes on between events
    // A walk of another curve still going is given up.
    const std::size_t segments = program.curveSegments(wanted.level);
    float* const room = curveStorage(segments);
    store.stored = false;
    store.walking = false;
    if (!room)
        return false;  // the next frame tries again
    beginCurveBoxes();
    program.startWalk(wanted.level, wanted.rise, room, segments);
    store.walking = true;
    store.walked = wanted;
    store.walkedInOneGo = true;
    const bool done = runInSlices(walkSome);
    store.walkedInOneGo = false;
    return done && store.stored;
}

void drawCurve(const UnitBox& visible)
{
    static std::vector<SegmentRange> ranges;
    visibleRanges(visible, ranges);
    const std::size_t count = storedSegmentCount();
    const std::size_t end = segmentsToDraw(count);
    const ViewerProgram& program = currentProgram();
    const bool parts = newPartsShown() && program.newParts.period > 0;
    const bool allNew = parts && program.newParts.count >= program.newParts.period &&
                        !watching.colourByPosition;
    if (parts && program.drawLowerUnder) {
        glColor3ub(0xc8, 0xc8, 0xc8);  // faint: the moving figure stands out over it
        program.drawLowerUnder(lowerLevel(watching.change));
        useNewPartsColour();
    }
    if (allNew)
        useNewPartsColour();
    if (drawZoomedCopy(ranges, end))
        return;
    if (watching.colourByPosition)
        drawByPosition(ranges, end, count);
    else if (end < count)
        drawRangesUpTo(ranges, end);
    else
        drawStoredCurve(ranges);
    if (parts && !allNew)
        drawNewParts(program.newParts, ranges, end);
    if (watching.copiesShown && !watching.change.active && !watching.zoom.active)
        drawCopies(ranges, end);
}

std::size_t storedSegments()
{
    return storedSegmentCount();
}

void forgetStoredCurve()
{
    store.stored = false;
    store.walking = false;
}
