#include "overlays.h"

#include "../common/curve_numbers.h"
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

// The help's lines, as the window shows them.
const std::vector<std::string> helpLines = {
    "Tasteri:",
    " <- ->  nivo manje, vise",
    " A      prati promenu nivoa",
    " razmak zastani, nastavi",
    " . ,    korak napred, nazad",
    " P      pero crta krivu",
    " + -    pero brze, sporije",
    " B      boje po polozaju",
    " I      brojevi krive",
    " H ?    pomoc",
    " Esc    izlaz",
};

// The overlays' colour, the labels' dark red, and the help's white panel.
constexpr double markColour[3] = {0.5, 0.0, 0.0};
constexpr int lineSpacing = 18;  // window pixels from one line of text to the next
constexpr int glyphWidth = 9;

void viewportSize(int& width, int& height)
{
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    width = viewport[2];
    height = viewport[3];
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

// Lines of text from (x, y) in the -1..1 mapping over the whole window, one
// under the other, on a white panel when `panel` is set.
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
        std::size_t longest = 0;
        for (const std::string& line : lines)
            longest = std::max(longest, line.size());
        const double pixelX = 2.0 / width;
        const double pixelY = 2.0 / height;
        std::vector<float> rows;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            // A band a line high, from a little left of the text to a little
            // past its longest line, behind the glyphs' rows.
            const auto middle = static_cast<float>(y - i * lineStep + 3.5 * pixelY);
            rows.insert(rows.end(), {static_cast<float>(x - 6 * pixelX), middle,
                                     static_cast<float>(x + (longest * glyphWidth + 6) * pixelX),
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

}  // namespace

void drawOverlays()
{
    const ViewerProgram& program = currentProgram();
    if (watching.pen.active)
        drawPenMark();
    if (watching.numbersShown)
        drawTextLines(numberLines(currentNumbers(*program.level)), program.numbersX,
                      program.numbersY, false);
    if (watching.helpShown)
        drawTextLines(helpLines, -0.9, 0.9, true);
}
