#include "overlays.h"

#include "../common/curve_numbers.h"
#include "../common/key_table.h"
#include "../common/text_placement.h"
#include "../common/view.h"
#include "../platform/platform.h"
#include "frame.h"
#include "program.h"
#include "stored_curve.h"
#include "watching.h"

#include <GL/glu.h>
#include <GL/glut.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The help's lines, as the window shows them: the level keys, the keys'
// table's lines, Esc.
std::vector<std::string> makeHelpLines()
{
    std::vector<std::string> lines = {"Tasteri (slova su velika):", " <- ->  nivo manje, vise"};
    for (const KeyRow* row = keyRowsBegin(); row != keyRowsEnd(); ++row)
        if (row->helpLine)
            lines.emplace_back(row->helpLine);
    lines.emplace_back(" Esc    izlaz");
    return lines;
}

const std::vector<std::string> helpLines = makeHelpLines();

// The overlays' colour, the labels' dark red, and the help's white panel.
constexpr double markColour[3] = {0.5, 0.0, 0.0};
constexpr int lineSpacing = 18;  // window pixels from one line of text to the next
constexpr int glyphWidth = 9;
constexpr int glyphAscent = 12;  // the 9 x 15 font's rows above a baseline
constexpr int glyphDescent = 3;  // and below it
// How far past a vertex the curve's lines and the pen's mark may light
// pixels, and the room left between the figure and the numbers.
constexpr double figureReach = 4.0;
constexpr double figureGap = 6.0;

const std::string numbersDoNotFit = "Brojevi ne staju u prozor";

std::size_t longestLine(const std::vector<std::string>& lines)
{
    std::size_t longest = 0;
    for (const std::string& line : lines)
        longest = std::max(longest, line.size());
    return longest;
}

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
    glLineWidth(6.0f);
    drawOverlayLines(mark, 1);
    glLineWidth(2.0f);
}

// Lines of text from the raster position (x, y) in the -1..1 mapping over
// the whole window, one under the other, on a white panel when `panel` is
// set.
void drawTextLines(const std::vector<std::string>& lines, double x, double y, bool panel)
{
    int width = 0;
    int height = 0;
    viewportSize(width, height);
    if (width <= 0 || height <= 0)
        return;
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    gluOrtho2D(-1.0, 1.0, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    const double lineStep = 2.0 * lineSpacing / height;
    if (panel) {
        const double pixelX = 2.0 / width;
        const double pixelY = 2.0 / height;
        std::vector<float> rows;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            // A band a line high, from a little left of the text to a little
            // past its longest line, behind the glyphs' rows.
            const auto middle = static_cast<float>(y - i * lineStep + 3.5 * pixelY);
            rows.insert(rows.end(), {static_cast<float>(x - 6 * pixelX), middle,
                                     static_cast<float>(x + (longestLine(lines) * glyphWidth + 6) * pixelX),
                                     middle});
        }
        glColor3d(1.0, 1.0, 1.0);
        glLineWidth(static_cast<float>(lineSpacing));
        drawOverlayLines(rows.data(), lines.size());
        glLineWidth(2.0f);
    }
    glColor3dv(markColour);
    for (std::size_t i = 0; i < lines.size(); ++i)
        drawBitmapLine(lines[i], x, y - i * lineStep);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}

// The window pixels the figure may light: its box, where the view puts it,
// widened by what a line or the pen's mark reaches past a vertex.
PixelBox figureInWindow(const Framing& framing)
{
    const UnitBox shown = shownBox(framing.initial);
    const double perUnitX = framing.width / (shown.right - shown.left);
    const double perUnitY = framing.height / (shown.top - shown.bottom);
    return {(framing.figure.left - shown.left) * perUnitX - figureReach,
            (shown.top - framing.figure.top) * perUnitY - figureReach,
            (framing.figure.right - shown.left) * perUnitX + figureReach,
            (shown.top - framing.figure.bottom) * perUnitY + figureReach};
}

// The numbers where they cover none of the figure: at the program's own
// place when that is clear of it, else under it or beside it. A window with
// no such room shows one line that says so, if that finds room.
void drawNumbers(const ViewerProgram& program)
{
    const Framing framing = program.framing();
    if (framing.width <= 0 || framing.height <= 0)
        return;
    const PixelBox window{0.0, 0.0, static_cast<double>(framing.width),
                          static_cast<double>(framing.height)};
    const std::vector<PixelBox> taken = {figureInWindow(framing)};
    // The block's pixels from its first line's raster position: the glyphs'
    // rows above and below their baselines, a pixel to spare on every side.
    const PixelPlace home{(program.numbersX + 1.0) / 2.0 * framing.width - 1.0,
                          (1.0 - program.numbersY) / 2.0 * framing.height - glyphAscent - 1.0};
    const auto place = [&](const std::vector<std::string>& lines) {
        const double width = longestLine(lines) * glyphWidth + 2.0;
        const double height =
            glyphAscent + (lines.size() - 1) * lineSpacing + glyphDescent + 2.0;
        PixelPlace chosen{};
        if (!placeClear(width, height, window, taken,
                        placesAround(home, taken.front(), width, figureGap), chosen))
            return false;
        if (chosen.left == home.left && chosen.top == home.top)
            drawTextLines(lines, program.numbersX, program.numbersY, false);
        else
            drawTextLines(lines, 2.0 * (chosen.left + 1.0) / framing.width - 1.0,
                          1.0 - 2.0 * (chosen.top + 1.0 + glyphAscent) / framing.height, false);
        return true;
    };
    if (!place(numberLines(currentNumbers(*program.level))))
        place({numbersDoNotFit});
}

}  // namespace

void drawOverlays()
{
    const ViewerProgram& program = currentProgram();
    if (watching.pen.active)
        drawPenMark();
    // The help takes the numbers' place while it shows.
    if (watching.helpShown)
        drawTextLines(helpLines, -0.9, 0.9, true);
    else if (watching.numbersShown)
        drawNumbers(program);
}
