#include "overlays.h"

#include "../common/copy_zoom.h"
#include "../common/curve_numbers.h"
#include "../common/followed_point.h"
#include "../common/key_table.h"
#include "../common/state_line.h"
#include "../common/text_placement.h"
#include "../common/view.h"
#include "../platform/platform.h"
#include "frame.h"
#include "lesson_play.h"
#include "program.h"
#include "stored_curve.h"
#include "watching.h"

#include <GL/glu.h>
#include <GL/glut.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// The help's lines, as the window shows them: a title, then each key and its
// words in two columns (a tab between them): the level keys, the keys'
// table's lines (keys, two spaces, words), Esc.
std::vector<std::string> makeHelpLines()
{
    std::vector<std::string> lines = {"Tasteri (slova su velika):", "← →\tnivo manje, više"};
    for (const KeyRow* row = keyRowsBegin(); row != keyRowsEnd(); ++row) {
        if (!row->helpLine)
            continue;
        std::string line = row->helpLine;
        const std::size_t gap = line.find("  ");
        if (gap != std::string::npos)
            line = line.substr(0, gap) + "\t" + line.substr(line.find_first_not_of(' ', gap));
        lines.push_back(line);
    }
    lines.emplace_back("Esc\tizlaz");
    return lines;
}

const std::vector<std::string> helpLines = makeHelpLines();

// The pen's mark in the labels' dark red.
constexpr double markColour[3] = {0.5, 0.0, 0.0};
// How far past a vertex the curve's lines and the pen's mark may light
// pixels, and the room left between the figure and the numbers.
constexpr double figureReach = 4.0;
constexpr double figureGap = 6.0;

const std::string numbersDoNotFit = "Brojevi ne staju u prozor";
constexpr int leastTextSize = 15;  // textPixelSize's floor

// The pen's place: a dark red square six pixels a side on the end of the
// last segment drawn, in the curve's own mapping.
void drawPenMark()
{
    const std::size_t drawn = segmentsToDraw(storedSegments());
    float x = 0.0f;
    float y = 0.0f;
    if (drawn == 0 || !storedVertex(drawn - 1, x, y))
        return;
    const Framing framing = currentProgram().framing();
    if (framing.width <= 0)
        return;
    const UnitBox box = shownBox(framing.initial);
    const auto half = static_cast<float>(3.0 * (box.right - box.left) / framing.width);
    const float mark[4] = {x - half, y, x + half, y};
    glColor3dv(markColour);
    setLineWidth(6.0f);
    drawOverlayLines(mark, 1);
    setLineWidth(2.0f);
}

// `lines` in the window's typeface on their panel, its top left corner at
// window pixel (left, top).
void drawTextBlock(const std::vector<std::string>& lines, const TextStyle& style, double left,
                   double top)
{
    drawTextPanel(lines, style, static_cast<int>(left), static_cast<int>(top));
}

// The window pixels the figure may light: its box, where the view puts it,
// widened by what a line or the pen's mark reaches past a vertex.
PixelBox figureInWindow(const Framing& framing)
{
    // A zoom into a copy runs from the first view and ends where the copy
    // lands in it, on the figure's place there: the numbers keep clear of
    // that place rather than of the whole zoomed figure, which fills the
    // window.
    const UnitBox shown = watching.zoom.active ? framing.initial : shownBox(framing.initial);
    const double perUnitX = framing.width / (shown.right - shown.left);
    const double perUnitY = framing.height / (shown.top - shown.bottom);
    return {(framing.figure.left - shown.left) * perUnitX - figureReach,
            (shown.top - framing.figure.top) * perUnitY - figureReach,
            (framing.figure.right - shown.left) * perUnitX + figureReach,
            (shown.top - framing.figure.bottom) * perUnitY + figureReach};
}

void drawNumbers(const ViewerProgram& program, const std::vector<PixelBox>& texts)
{
    PlacedText numbers;
    if (placeNumbers(program, program.framing(), *program.level, watching.zoom.active, texts,
                     numbers))
        drawTextBlock(numbers.lines, numbers.style, numbers.left, numbers.top);
}

// The help over the window's top left, on its panel, hiding what is under
// it.
void drawHelp()
{
    int width = 0;
    int height = 0;
    viewportSize(width, height);
    if (width <= 0 || height <= 0)
        return;
    drawTextBlock(helpLines, windowTextStyle(width, height), std::floor(0.05 * width),
                  std::floor(0.05 * height));
}

// The followed point (T): a black mark where t of the curve's length lies,
// in the curve's own mapping; its line over the window's lower left.
// Returns the line's text, empty where the curve has no segment.
std::string drawFollowedPoint()
{
    CurvePlace place{};
    const double t = static_cast<double>(watching.pointStep) / followedPointSteps;
    float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
    if (!placeAlong(t, storedSegments(), place) || !storedPoint(place.segment, false, x0, y0) ||
        !storedPoint(place.segment, true, x1, y1))
        return "";
    const double x = x0 + (x1 - x0) * place.along;
    const double y = y0 + (y1 - y0) * place.along;
    const Framing framing = currentProgram().framing();
    if (framing.width > 0) {
        const UnitBox box = shownBox(framing.initial);
        const double half = 4.0 * (box.right - box.left) / framing.width;
        const float mark[8] = {static_cast<float>(x - half), static_cast<float>(y),
                               static_cast<float>(x + half), static_cast<float>(y),
                               static_cast<float>(x), static_cast<float>(y - half),
                               static_cast<float>(x), static_cast<float>(y + half)};
        glColor3d(0.0, 0.0, 0.0);
        setLineWidth(2.0f);
        drawOverlayLines(mark, 2);
    }
    return followedPointLine(watching.pointStep, x, y);
}

// The followed point's trail (J): its places on the curves of levels 0 to
// the level shown, joined in that order by a thin dark grey line, each with
// a small cross, in the curve's own mapping.
void drawPointTrail(const ViewerProgram& program)
{
    const Framing framing = program.framing();
    if (framing.width <= 0)
        return;
    const UnitBox box = shownBox(framing.initial);
    const double half = 2.0 * (box.right - box.left) / framing.width;
    const double t = static_cast<double>(watching.pointStep) / followedPointSteps;
    const int highest = std::max(*program.level, 0);
    static std::vector<float> lines;
    lines.clear();
    double lastX = 0.0;
    double lastY = 0.0;
    for (int n = 0; n <= highest; ++n) {
        double x = 0.0;
        double y = 0.0;
        program.pointAlong(n, t, x, y);
        if (n > 0)
            lines.insert(lines.end(), {static_cast<float>(lastX), static_cast<float>(lastY),
                                       static_cast<float>(x), static_cast<float>(y)});
        lines.insert(lines.end(), {static_cast<float>(x - half), static_cast<float>(y),
                                   static_cast<float>(x + half), static_cast<float>(y),
                                   static_cast<float>(x), static_cast<float>(y - half),
                                   static_cast<float>(x), static_cast<float>(y + half)});
        lastX = x;
        lastY = y;
    }
    glColor3d(0.3, 0.3, 0.3);
    setLineWidth(1.0f);
    drawOverlayLines(lines.data(), lines.size() / 4);
    setLineWidth(2.0f);
}

}  // namespace

bool placeNumbers(const ViewerProgram& program, const Framing& framing, int level,
                  bool copyZoomShown, const std::vector<PixelBox>& texts, PlacedText& placed)
{
    if (framing.width <= 0 || framing.height <= 0)
        return false;
    const PixelBox window{0.0, 0.0, static_cast<double>(framing.width),
                          static_cast<double>(framing.height)};
    std::vector<PixelBox> taken = {figureInWindow(framing)};
    taken.insert(taken.end(), texts.begin(), texts.end());
    const TextStyle largest = windowTextStyle(framing.width, framing.height);
    // The program's place for the block's top left corner, in the -1..1
    // mapping over the whole window.
    const PixelPlace home{std::floor((program.numbersX + 1.0) / 2.0 * framing.width),
                          std::floor((1.0 - program.numbersY) / 2.0 * framing.height)};
    // The place found last, for the same lines in the same window around
    // the same figure: a frame then lays out only the block it draws.
    struct Found {
        std::vector<std::string> lines;
        PixelBox window;
        std::vector<PixelBox> taken;  // the figure, and the other texts' blocks
        TextStyle style;
        PixelPlace place;
    };
    static Found found{};
    const auto sameBox = [](const PixelBox& a, const PixelBox& b) {
        return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    };
    const auto place = [&](const std::vector<std::string>& lines) {
        if (!(found.lines == lines && sameBox(found.window, window) &&
              std::equal(found.taken.begin(), found.taken.end(), taken.begin(), taken.end(),
                         sameBox))) {
            bool fits = false;
            for (TextStyle style = largest; !fits && style.pixelSize >= leastTextSize;
                 --style.pixelSize) {
                style.padding = (style.pixelSize + 1) / 3;
                const TextPanel& panel = textPanel(lines, style);
                PixelPlace chosen{};
                if (placeClear(panel.width, panel.height, window, taken,
                               placesAround(home, taken.front(), panel.width, figureGap),
                               chosen)) {
                    found = {lines, window, taken, style,
                             {std::floor(chosen.left), std::floor(chosen.top)}};
                    fits = true;
                }
            }
            if (!fits)
                return false;
        }
        placed = {lines, found.style, static_cast<int>(found.place.left),
                  static_cast<int>(found.place.top)};
        return true;
    };
    // The window's program has its numbers worked out once a level; an
    // export's, without a window, is served none.
    const CurveNumbers numbers =
        &program == &currentProgram() ? currentNumbers(level) : program.numbers(level);
    std::vector<std::string> lines = numberLines(numbers);
    // While the view zooms into a copy: how many copies, how small, and the
    // dimension that follows.
    if (copyZoomShown)
        lines.push_back(copyZoomLine(program.copyZoom().factor));
    return place(lines) || place({numbersDoNotFit});
}

void drawOverlays()
{
    const ViewerProgram& program = currentProgram();
    if (watching.pen.active)
        drawPenMark();
    if (watching.pointFollowed && watching.trailShown)
        drawPointTrail(program);
    const std::string point = watching.pointFollowed ? drawFollowedPoint() : std::string();
    int width = 0;
    int height = 0;
    viewportSize(width, height);
    // The state line over the top right corner, a lesson's caption over the
    // foot's middle: the numbers keep clear of both.
    std::vector<PixelBox> texts;
    const TextStyle style = windowTextStyle(width, height);
    const int margin = style.pixelSize / 2;
    // A zoom into a copy stands in the line as a level change does.
    std::string state =
        watching.stateLineShown
            ? stateLineText(watching.zoom.active ? watching.zoom : watching.change, watching.pen,
                            stepShown(), stepCount(), watching.recordedFile)
            : std::string();
    // The copies (C), or the zoom into one (Z), of a level with none below
    // it: the line says so.
    if (((watching.copiesShown && !watching.change.active) || watching.zoomRefused) &&
        *program.level <= 0)
        state += (state.empty() ? "" : " · ") + std::string("nivo 0: nema kopija");
    if (!state.empty() && width > 0) {
        const TextPanel& panel = textPanel({state}, style);
        const PanelCorner at = stateLineCorner(panel, style, width);
        drawTextBlock({state}, style, at.left, at.top);
        texts.push_back({static_cast<double>(at.left), static_cast<double>(at.top),
                         static_cast<double>(at.left + panel.width),
                         static_cast<double>(at.top + panel.height)});
    }
    const std::string& caption = captionShown();
    if (!caption.empty() && width > 0) {
        const TextPanel& panel = textPanel({caption}, style);
        const PanelCorner at = captionCorner(panel, style, width, height);
        drawTextBlock({caption}, style, at.left, at.top);
        texts.push_back({static_cast<double>(at.left), static_cast<double>(at.top),
                         static_cast<double>(at.left + panel.width),
                         static_cast<double>(at.top + panel.height)});
    }
    if (!point.empty() && width > 0) {
        const TextPanel& panel = textPanel({point}, style);
        const int top = std::max(0, height - margin - panel.height -
                                        (caption.empty() ? 0 : panel.height + margin));
        drawTextBlock({point}, style, margin, top);
        texts.push_back({static_cast<double>(margin), static_cast<double>(top),
                         static_cast<double>(margin + panel.width),
                         static_cast<double>(top + panel.height)});
    }
    // The help takes the numbers' place while it shows.
    if (watching.helpShown)
        drawHelp();
    else if (watching.numbersShown)
        drawNumbers(program, texts);
}
