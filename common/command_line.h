// The options the programs answer themselves, as GNU programs do: --help and
// --version, and the picture export (--png, --svg, --size, --scale). Any other
// argument that starts with "--" is refused; the rest goes to GLUT untouched.
#pragma once

#include <cstdio>
#include <string>

// When --help or --version is among the arguments, writes the usage text
// (`help`, then what is the same for both programs: the mouse and the
// options) or "<program> <version>" to `out` and returns true: the program
// then ends with status 0, before any dialogue or window. The first of the
// two given wins.
bool answerOwnOption(int argc, char** argv, const char* program, const char* help,
                     std::FILE* out);

// The pictures asked for on the command line: file names (empty: not asked
// for) and the side in pixels.
// `scale` is the device scale of the PNG: its side is deviceSide() pixels,
// the window of `size` as a screen of that scale shows it. Without a
// picture, `scaleGiven` asks the window to draw at that scale (over the
// desktop's).
// `morph`, from 0 to 1 (below 0: none), asks for the figure that far from the
// level read to the next one; `colour`, for the curve coloured by position.
struct ExportRequest {
    std::string png;
    std::string svg;
    int size = 0;
    double scale = 1.0;
    bool scaleGiven = false;
    double morph = -1.0;
    bool colour = false;
    std::string lesson;  // a lesson's file to play in the window (empty: none)
    int step = 0;        // with a lesson and a picture: the step exported, from 1
    std::string animate;  // an animation's file, .gif or .webp (empty: none)
    bool pen = false;     // the animation shows the pen, not the level change
    int sheetFrom = -1;   // with a PNG: levels sheetFrom to sheetTo side by side
    int sheetTo = -1;
    bool sheet() const { return sheetFrom >= 0; }
    bool wanted() const { return !png.empty() || !svg.empty(); }
    bool animated() const { return !animate.empty(); }
    int deviceSide() const;
};

// The side a picture may have, in pixels (also on its device), and the
// device scales it may be drawn at.
constexpr int smallestPictureSize = 16;
constexpr int largestPictureSize = 8192;
constexpr int largestScale = 8;

// A window of `side` pixels on a screen of device scale `scale`: round(side
// x scale) device pixels, halves upwards, as the browser works it out.
int deviceSideFor(int side, double scale);

// Reads --png FILE, --svg FILE, --size N, --scale K, --morph T, --color,
// --lesson FILE and --step N, --animate FILE and --pen (also written
// --png=FILE and so on; each at most once; --step, from 1 to 1000, only with --lesson and a picture, which
// --lesson needs it for, and not with --morph or --color; --animate, named
// .gif or .webp, instead of a picture, with --size, --scale and --color as a
// PNG takes them, or with --lesson (and without --pen, --color or --step) the
// whole lesson; --pen only with --animate; --sheet FROM-TO, levels from 0
// to 99 with FROM up to TO, only with --png or --svg and not with --morph or
// a lesson, the sheet at most 8192 pixels a side) into `request`,
// whose size starts as `windowSize`. On a usage error (a missing value, a
// size that is not a whole number from 16 to 8192, a scale that is not a
// decimal number from 1 to 8, a morph that is not one from 0 to 1, an option
// given twice, --size, --morph or --color without a picture, --scale with an
// SVG but no PNG, a PNG whose side would pass 8192 device pixels, a long option the
// programs do not know) writes one line naming the program and the option to
// `err` and returns false; a value the line quotes shows at most its first
// 40 characters, and a line end in it as \n. Single-dash options and "--"
// alone are the toolkit's and go on untouched.
bool readExportRequest(int argc, char** argv, const char* program, int windowSize,
                       ExportRequest& request, std::FILE* err);
