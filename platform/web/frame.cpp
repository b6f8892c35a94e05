// A frame on the page's canvas: the clear colour, the curve's layer (its
// exact picture, or the last one moved where the frame's state puts it), and
// the overlay's spans (text, lines) over them. The page keeps the curve's
// picture and the overlay as images of their own and puts them on the
// canvas with a 2D context's drawImage (web/viewer/canvas.js): a frame of a
// moved picture costs what moving one image costs.
#include "web.h"

#include <emscripten.h>

#include <algorithm>
#include <climits>

namespace {

CurveLayer curveLayer;
std::vector<PixelSpan> overlaySpans;
std::vector<std::uint32_t> overlayColours;  // one a span

// The overlay's image as the page last got it.
std::vector<PixelSpan> overlaySpansSent;
std::vector<std::uint32_t> overlayColoursSent;
int deviceSent = 0;
std::vector<std::uint32_t> overlayImage;

bool standInShown = false;
bool lastFrameHeld = false;  // the last frame kept what the page showed

// The pixels as RGBA bytes, rows from the top, straight from the program's
// memory: the page copies them at once.
EM_JS(void, pageCurveBand, (const std::uint32_t* pixels, int width, int y, int rows), {
    Module['curveBand'](new Uint8ClampedArray(HEAPU8.buffer, pixels, width * rows * 4), width, y,
                        rows);
})

EM_JS(void, pageCurvePicture, (), { Module['curvePicture'](); })

// The overlay as pieces, each an image of its own: `pieces` holds x, y,
// width, height and the offset of its pixels in `pixels` for each.
EM_JS(void, pageOverlayLayer, (const std::uint32_t* pixels, const int* pieces, int count), {
    const layer = [];
    for (let i = 0; i < count; ++i) {
        const at = (pieces >> 2) + 5 * i;
        const [x, y, width, height, offset] = HEAP32.subarray(at, at + 5);
        layer.push({rgba: new Uint8ClampedArray(HEAPU8.buffer, pixels + 4 * offset, width * height * 4),
                    x, y, width, height});
    }
    Module['overlayLayer'](layer);
})

EM_JS(void, pagePresent,
      (int kind, double a, double b, double c, double d, double e, double f,
       std::uint32_t clearColour), {
    Module['present'](kind, a, b, c, d, e, f, clearColour);
})

// Pieces of the overlay farther apart than this (device pixels) are images
// of their own: the labels in one corner and a line of text in another do
// not make an image of the whole window between them.
constexpr int pieceGap = 16;

struct OverlayPiece {
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    std::size_t offset = 0;
};

// The groups of `used` (rows or columns, true where something is drawn),
// numbered from 0: a group ends where more than pieceGap go unused. Each
// one in use gets its group's number.
std::vector<int> groupsOf(const std::vector<bool>& used)
{
    std::vector<int> group(used.size(), -1);
    int groups = 0;
    int lastUsed = -pieceGap - 1;
    for (int i = 0; i < static_cast<int>(used.size()); ++i) {
        if (!used[i])
            continue;
        if (i - lastUsed > pieceGap)
            ++groups;
        group[i] = groups - 1;
        lastUsed = i;
    }
    return group;
}

// The overlay's spans as images of their pieces, transparent around them,
// handed to the page when they changed: the rows drawn on fall into bands
// apart from each other, and each band's columns into pieces.
void sendOverlay()
{
    if (overlaySpans.size() == overlaySpansSent.size() && overlayColours == overlayColoursSent &&
        deviceSent == deviceSide() &&
        std::equal(overlaySpans.begin(), overlaySpans.end(), overlaySpansSent.begin(),
                   [](const PixelSpan& a, const PixelSpan& b) {
                       return a.row == b.row && a.x0 == b.x0 && a.x1 == b.x1;
                   }))
        return;
    overlaySpansSent = overlaySpans;
    overlayColoursSent = overlayColours;
    deviceSent = deviceSide();
    int rows = 0;
    int columns = 0;
    for (const PixelSpan& span : overlaySpans) {
        rows = std::max(rows, span.row + 1);
        columns = std::max(columns, span.x1);
    }
    std::vector<bool> rowUsed(static_cast<std::size_t>(std::max(rows, 0)), false);
    for (const PixelSpan& span : overlaySpans)
        if (span.row >= 0 && span.x1 > span.x0)
            rowUsed[span.row] = true;
    const std::vector<int> band = groupsOf(rowUsed);
    const int bands = band.empty() ? 0 : *std::max_element(band.begin(), band.end()) + 1;
    // Each band's columns, then its pieces.
    std::vector<std::vector<bool>> columnUsed(bands, std::vector<bool>(std::max(columns, 0), false));
    for (const PixelSpan& span : overlaySpans)
        if (span.row >= 0 && span.x1 > span.x0)
            for (int x = std::max(span.x0, 0); x < span.x1; ++x)
                columnUsed[band[span.row]][x] = true;
    std::vector<std::vector<int>> pieceOfColumn(bands);
    std::vector<int> firstPiece(bands + 1, 0);
    for (int b = 0; b < bands; ++b) {
        pieceOfColumn[b] = groupsOf(columnUsed[b]);
        const auto& groups = pieceOfColumn[b];
        firstPiece[b + 1] = firstPiece[b] + (groups.empty() ? 0 : *std::max_element(groups.begin(), groups.end()) + 1);
    }
    std::vector<OverlayPiece> pieces(firstPiece[bands]);
    const auto pieceOf = [&](const PixelSpan& span) {
        return firstPiece[band[span.row]] + pieceOfColumn[band[span.row]][std::max(span.x0, 0)];
    };
    for (const PixelSpan& span : overlaySpans) {
        if (span.row < 0 || span.x1 <= span.x0)
            continue;
        OverlayPiece& piece = pieces[pieceOf(span)];
        piece.left = std::min(piece.left, std::max(span.x0, 0));
        piece.right = std::max(piece.right, span.x1);
        piece.top = std::min(piece.top, span.row);
        piece.bottom = std::max(piece.bottom, span.row + 1);
    }
    std::size_t pixels = 0;
    std::vector<int> described;
    for (OverlayPiece& piece : pieces) {
        piece.offset = pixels;
        pixels += static_cast<std::size_t>(piece.right - piece.left) * (piece.bottom - piece.top);
        described.insert(described.end(), {piece.left, piece.top, piece.right - piece.left,
                                           piece.bottom - piece.top, static_cast<int>(piece.offset)});
    }
    overlayImage.assign(pixels, 0u);
    for (std::size_t i = 0; i < overlaySpans.size(); ++i) {
        const PixelSpan& span = overlaySpans[i];
        if (span.row < 0 || span.x1 <= span.x0)
            continue;
        const OverlayPiece& piece = pieces[pieceOf(span)];
        const int width = piece.right - piece.left;
        std::uint32_t* row = overlayImage.data() + piece.offset +
                             static_cast<std::size_t>(span.row - piece.top) * width;
        std::fill(row + (std::max(span.x0, 0) - piece.left), row + (span.x1 - piece.left),
                  overlayColours[i] | 0xFF000000u);
    }
    pageOverlayLayer(overlayImage.data(), described.data(), static_cast<int>(pieces.size()));
}

}  // namespace

void beginFrame()
{
    curveLayer = CurveLayer{};
    overlaySpans.clear();
    overlayColours.clear();
    beginCurveStrokes();
}

void addOverlaySpans(const std::vector<PixelSpan>& spans, std::uint32_t colour)
{
    overlaySpans.insert(overlaySpans.end(), spans.begin(), spans.end());
    overlayColours.insert(overlayColours.end(), spans.size(), colour);
}

void showCurveLayer(const CurveLayer& layer)
{
    curveLayer = layer;
}

bool showFrame()
{
    finishCurveStrokes();
    // A picture the clock moved on to and still being worked out: showing
    // the last one again, moved nowhere, says nothing, and its overlay
    // would belong to the new one.
    if (framesAnswerClock() && !frameAnswersPointer() &&
        (curveLayer.kind == CurveLayer::standIn || curveLayer.kind == CurveLayer::pending)) {
        lastFrameHeld = true;
        return false;
    }
    lastFrameHeld = false;
    sendOverlay();
    const double* p = curveLayer.placement;
    pagePresent(curveLayer.kind, p[0], p[1], p[2], p[3], p[4], p[5],
                glState().clearColour | 0xFF000000u);
    if (curveLayer.kind == CurveLayer::standIn || curveLayer.kind == CurveLayer::pending)
        standInShown = true;
    return true;
}

void overlayReplaced()
{
    overlaySpansSent.clear();
    overlayColoursSent.clear();
    deviceSent = 0;  // no device's: the next frame's overlay goes, even an empty one
}

void newCurveBand(const std::vector<std::uint32_t>& rgba, int width, int y, int rows)
{
    pageCurveBand(rgba.data(), width, y, rows);
}

void newCurvePicture()
{
    pageCurvePicture();
}

bool framesWereExact()
{
    const bool exact = !standInShown;
    standInShown = false;
    return exact;
}

// For the page: whether the window keeps its last picture while the clock
// moves the figure, so that the next frame need not wait for the display.
extern "C" EMSCRIPTEN_KEEPALIVE int pageFramesHeld()
{
    return lastFrameHeld && framesAnswerClock() ? 1 : 0;
}

// For the page: whether the frames since the last call showed only exact
// pictures.
extern "C" EMSCRIPTEN_KEEPALIVE int pageFramesWereExact()
{
    return framesWereExact() ? 1 : 0;
}
