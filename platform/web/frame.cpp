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

EM_JS(void, pageOverlayLayer, (const std::uint32_t* pixels, int x, int y, int width, int height), {
    Module['overlayLayer'](width ? new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4)
                              : null, x, y, width, height);
})

EM_JS(void, pagePresent,
      (int kind, double a, double b, double c, double d, double e, double f,
       std::uint32_t clearColour), {
    Module['present'](kind, a, b, c, d, e, f, clearColour);
})

// The overlay's spans as one image over their bounding box, transparent around
// them, handed to the page when they changed.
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
    if (overlaySpans.empty()) {
        pageOverlayLayer(nullptr, 0, 0, 0, 0);
        return;
    }
    int left = INT_MAX;
    int right = INT_MIN;
    int top = INT_MAX;
    int bottom = INT_MIN;
    for (const PixelSpan& span : overlaySpans) {
        left = std::min(left, span.x0);
        right = std::max(right, span.x1);
        top = std::min(top, span.row);
        bottom = std::max(bottom, span.row + 1);
    }
    const int width = right - left;
    const int height = bottom - top;
    overlayImage.assign(static_cast<std::size_t>(width) * height, 0u);
    for (std::size_t i = 0; i < overlaySpans.size(); ++i) {
        const PixelSpan& span = overlaySpans[i];
        std::uint32_t* row = overlayImage.data() + static_cast<std::size_t>(span.row - top) * width;
        std::fill(row + (span.x0 - left), row + (span.x1 - left), overlayColours[i] | 0xFF000000u);
    }
    pageOverlayLayer(overlayImage.data(), left, top, width, height);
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
