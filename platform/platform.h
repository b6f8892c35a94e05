// What differs between the platforms the viewers run on: Linux with X11,
// Windows, and the browser. The build picks one implementation of each
// function below; the programs' own files include no window system's headers
// and test no platform macros.
//
//   x11/platform_x11.cpp, windows/platform_windows.cpp, web/ (the browser)
//       the process, the console, the window's identity and files
//   gl_desktop.cpp, work_desktop.cpp (X11 and Windows), web/ (the browser)
//       text, error texts, the stored curve and work in slices
#pragma once

#include "../common/curve_numbers.h"
#include "../common/curve_ranges.h"
#include "../common/icon_art.h"
#include "../common/window_text.h"

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

// Called first thing in main. Afterwards the console passes the program's
// bytes through unchanged in both directions (no line-end translation),
// memory that the renderer frees at the end of a frame stays with the
// process for the next frame instead of going back to the system, and where
// the toolkit can find no display to open the window on (X11), the program
// says so in its own words.
void prepareProcess();

// Called right after the window is created: tells the desktop which program
// the window belongs to (instance `program`, class `className`) and hands it
// the program's icon where the platform takes it at run time.
void identifyWindow(const char* program, const char* className, const IconArt& icon);

// The display's scale: how many device pixels the desktop asks a window to
// draw for each of its own (X11: the Xft.dpi resource over 96; Windows: the
// DPI of the monitor the window opens on over 96), from 1 to 8, and 1 where
// it asks nothing. Read before the window opens. The browser's page maps
// the window onto the device itself: 1 there.
double displayScale();

// From now on the window draws `scale` device pixels to each of its own: its
// pixel sizes (the lines' width, the texts) grow by it, while the programs
// lay the window out in its own pixels. With `followDisplay` a move to a
// monitor of another scale (Windows) takes that monitor's. The browser keeps
// its page's own scale; there it does nothing.
void useWindowScale(double scale, bool followDisplay);

// The scale in use: 1 until useWindowScale, and always in the browser.
double windowScale();

// Puts the window on the whole screen (true) or back where and as large as
// it was (false). The window's reshape follows, as from any other change of
// its size.
void showFullScreen(bool whole);

// A stream that reads `answers` as if they were typed on the console: each
// line, as the reader comes to it, is written to `echo` too, as a terminal
// shows what is typed. (Windows has no such stream: there the answers are
// read through a pipe, echoed at once.) Null when no stream can be made. One
// such stream a process: a new one takes the last one's answers' place.
std::FILE* typedAnswers(const std::string& answers, std::FILE* echo);

// Called by each frame with what the window shows: the level and the
// program's letter for it (0 for none). The browser's page names, labels and
// announces the picture by them; elsewhere nothing happens.
void reportPicture(int level, char letter);

// Also called by each frame: what the user watches (the flags below), how
// far the last level change has come (T, 0 to 1, or -1 for none yet), the
// followed point's twelfths (where it stands, on or off) and the curve's
// numbers. The browser's page shows them beside the window (its
// buttons, its slider, the numbers as text) and puts the flags in the link
// it shares; elsewhere nothing happens.
enum WatchFlags {
    watchFollowing = 1,
    watchPaused = 2,
    watchTracing = 4,
    watchColoured = 8,
    watchNumbers = 16,
    watchHelp = 32,
    watchStateLine = 64,
    watchFullScreen = 128,
    watchCopies = 256,
    watchPointFollowed = 512,
    watchNewParts = 1024,
    watchZoomingCopy = 2048,
};
void reportWatching(int flags, double changeT, int pointStep, const CurveNumbers& numbers);

// The state as a lesson line (L), once it is on standard output: the
// browser's page lists it for a lesson to save; elsewhere nothing happens.
void reportLessonLine(const std::string& line);

// A file the window wrote for the user (R's animation), complete at `path`:
// the browser's page downloads it, since its files live in memory; on the
// desktop the file is what the user gets, and nothing more happens.
void offerFile(const std::string& path);

// What the browser's page asks of the program besides keys and the mouse:
// `handler(request, value)` is called for each, with these requests. The
// desktop's windows make none.
enum PageRequest {
    pageScrubsLevelChange = 1,  // value: T of the last level change; it pauses there
    pageReducesMotion = 2,      // value: 1 when the reader's system asks for less motion
    pageShowsLevel = 3,         // value: the level to show at once (a shared link's)
    pageShowsZoomNotches = 4,   // value: the view's notches
    pageShowsCentreX = 5,       // value: the view's centre, as panX and panY
    pageShowsCentreY = 6,
    pageShowsColours = 7,       // value: 1 for colour by position
    pageShowsNumbers = 8,       // value: 1 to show the numbers
    pageShowsCopies = 9,        // value: 1 to show the copies
    pageShowsPoint = 10,        // value: the followed point's twelfths, 0 to 12; else none
};
void listenForPageRequests(void (*handler)(int request, double value));

// The browser's page works out the pictures of a motion ahead, in other
// instances of the program that are given the page's input and events:
// what the clock moves (a followed change, the pen, a zoom into a copy)
// passes between the instances as numbers. `read(time, values)` writes the
// motion as it will stand at `time` (the toolkit's elapsed milliseconds; a
// negative time: as it stands), changing nothing, and returns how many
// numbers it wrote, at most motionNumbers; `write(values, count)` puts a
// motion so read in place. The desktop's windows make no use of them.
constexpr int motionNumbers = 24;
void listenForMotionHandover(int (*read)(double time, double* values),
                             void (*write)(const double* values, int count));

// A file replaced only by a complete new one: createFileBeside opens a new,
// empty file for writing in the folder of `path`, under a name no other file
// has (written to `created`), or returns null; replaceFile then puts it in
// the place of `to` at once, over a file that is there, or returns false;
// discardFile removes it instead. Should the process be stopped in between
// (by a signal that ends a program and can be caught; Ctrl+C or a closed
// console on Windows), the new file is removed before it ends; a write past
// the file-size limit fails instead of ending the process.
std::FILE* createFileBeside(const std::string& path, std::string& created);
bool replaceFile(const std::string& from, const std::string& to);
void discardFile(const std::string& created);

// Work that may take longer than a frame, such as walking a fine curve:
// `work(deadline)` goes on until timeToStop(deadline) says so and returns
// whether any is left. On the desktop it runs to its end at once; in the
// browser, for a frame's share of time, then in slices between the page's
// events. Returns whether it is done. One such work at a time: a new one
// takes the place of one still going.
using SlicedWork = bool (*)(double deadline);
bool runInSlices(SlicedWork work);

// Whether the picture asked for last is still being worked out (in the
// browser's slices) or still to be shown; on the desktop a frame is done
// when it is shown.
bool pictureBeingWorkedOut();

// Whether work that may go on until `deadline` (milliseconds on a steady
// clock) should stop: the clock has passed it, or, in the browser, an event
// of the user's waits.
bool timeToStop(double deadline);

// How far the walk of the curve being stored has come, from 0 to 1: the
// browser's page shows it; elsewhere nothing happens.
void reportCurveWalk(double fraction);

// Draws `text` in the 9 x 15 bitmap font, starting at the raster position
// (x, y) in the current matrices' coordinates, in the current colour. At a
// window scale above 1 each pixel of a glyph becomes its rectangle of
// device pixels, as in a scaled PNG.
void drawBitmapText(const std::string& text, double x, double y);

// Draws the panel of `lines` in `style` (common/window_text.h) with its top
// left corner at window pixel (left, top), counted from the window's top
// left, over whatever is there. The browser, and a desktop window at a scale
// above 1, draw it at the device's pixels, its style scaled.
void drawTextPanel(const std::vector<std::string>& lines, const TextStyle& style, int left,
                   int top);

// The readable text of an OpenGL error code, as GLU words it.
const char* glErrorText(unsigned int error);

// The curve's line segments, stored once and drawn in every frame after that,
// as far as the window shows them: from a buffer object where the driver has
// them (looked up at run time), else from a client-side array. A segment is
// four floats: x0, y0, x1, y1, in the coordinates of the current matrices.
//
// curveStorage returns room for `segments` segments, to be filled before
// curveStored says how many were written; the room is valid until then.
// curveStored returns false when the storage was lost on the way (the driver
// may drop a mapped buffer); nothing is drawn then.
float* curveStorage(std::size_t segments);
bool curveStored(std::size_t segments);
// How many segments the store holds: those curveStored was told of last, or
// none once its storage was lost. (While the browser walks a new curve in
// slices, the count stays the last curve's, whose picture the page shows.)
std::size_t storedSegmentCount();

// Draws the stored segments of `ranges` (in curve order, none overlapping)
// as lines in the current colour and line width: with one call where the
// driver can draw several ranges at once, else with one call per range.
void drawStoredCurve(const std::vector<SegmentRange>& ranges);

// Where segment `segment` of the stored curve ends (x1, y1 as stored):
// false when there is no such segment.
bool storedVertex(std::size_t segment, float& x, float& y);
// Where segment `segment` starts (x0, y0) or, with `end`, ends (x1, y1).
bool storedPoint(std::size_t segment, bool end, float& x, float& y);

// Draws `count` line segments (x0, y0, x1, y1 each) over what is drawn so
// far, in the current colour, line width and matrices, as GL_LINES: the
// overlays' lines, which are few.
void drawOverlayLines(const float* segments, std::size_t count);

// The same, for lines the curve drawn after them in the frame covers (a
// faint figure under the curve). The browser, which draws such lines on its
// overlay over the curve's layer, then draws the curve's segments there
// too, after them, so that the curve still lies on top.
void drawLinesUnderCurve(const float* segments, std::size_t count);

// Whether the stored curve lives in a buffer object: false on a driver
// without them. For tests and the benchmark.
bool curveInBufferObject();

// The most memory the process has held so far, in MiB: its peak resident
// set (peak working set on Windows); in the browser the WebAssembly memory,
// which only grows. For the benchmark.
double peakMemoryMiB();
