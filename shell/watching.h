// What the user can watch the figure do, beyond the levels themselves: a
// level change followed as the picture goes from one figure to the next, the
// pen that draws the curve again, colour by position, the curve's numbers and
// the keys' help. The state of each, and what the keys do to it; none of it
// changes anything until its key is used.
#pragma once

#include "../common/level_change.h"
#include "../common/tracing.h"

#include <cstddef>
#include <string>

struct Watching {
    bool followChanges = false;  // A: level changes move from one figure to the next
    LevelChange change;
    bool changeSeen = false;     // a change has been followed: the last one can be scrubbed
    Tracing pen;
    bool penLast = false;        // the pen was started after the last change, at this level
    bool colourByPosition = false;  // B
    bool numbersShown = false;      // I
    bool helpShown = false;         // H or ?
    bool stateLineShown = false;    // S
    bool fullScreen = false;        // F
    bool copiesShown = false;       // C
    bool pointFollowed = false;     // T
    int pointStep = 4;              // [ and ]: t = pointStep / 12
    bool newPartsShown = false;     // N
    // The file R wrote last, on the state line until the next key or view
    // change; empty for none.
    std::string recordedFile;
    LevelChange zoom;               // Z: into a copy of `from`, the level dropping to `to`
    bool zoomRefused = false;       // Z at a level with no copies, until the next key
    bool trailShown = false;        // J: the followed point's places at the levels up to this
};
extern Watching watching;

// The keys' meanings; each returns whether the picture must be drawn again.
bool toggleFollowingChanges();
bool togglePause();                  // Space: the change or the pen
bool stepWhilePaused(int direction); // . and ,
bool togglePen();                    // P
bool changeTracingPace(int direction); // + and -
bool toggleColour();                 // B
bool toggleNumbers();                // I
bool toggleHelp();                   // H and ?
bool hideHelp();                     // any other key while help is shown
bool toggleStateLine();              // S
bool toggleFullScreen();             // F
bool toggleCopies();                 // C
bool toggleNewParts();               // N
bool togglePointFollowed();          // T
bool movePointFollowed(int direction); // [ and ]
bool toggleTrail();                  // J
// Z: the view zooms into one copy of the level while the level drops by one,
// from the first view back to the first view; Z again ends it at once.
bool zoomIntoCopy();
// A zoom into a copy still going, or paused, ends at once (another motion,
// the level or the view is about to change); whether one did.
bool endZoomIntoCopy();
// The zoom into a copy of level `from`, paused at `t` (a lesson's step),
// the level already one lower.
void pauseZoomIntoCopy(int from, double t);
// Whatever key comes after Z was refused takes the refusal's words away.
bool forgetZoomRefusal();

// A key or a view change puts R's file name away; whether the picture must
// be drawn again (the state line showed it).
bool forgetRecordedFile();

// What the clock moves put in place as another instance of the program
// had it (the browser's pictures worked out ahead): the view follows the
// zoom into a copy.
void restoreMotion(const LevelChange& change, const Tracing& pen, const LevelChange& zoom);

// The level has changed from `before` to the program's level by a key: the
// change is followed where that is on, the pen stops.
void levelStepped(int before);

// Something moves by itself: a change or the pen, not paused.
bool moving();

// The clock's tick: moves what moves to the time `now` (milliseconds).
// Returns whether the picture must be drawn again.
bool tick(double now);

// Whether the page asks for no motion it did not start (the browser's
// reduced-motion setting): a followed change then waits at its end, paused,
// for the keys or the page's slider.
void reduceMotion(bool reduced);

// The last level change followed, paused at `t` (the browser's slider).
// Returns whether there was one.
bool scrubLastChange(double t);

// The segments the pen has drawn, or all of `total` when no pen draws.
std::size_t segmentsToDraw(std::size_t total);
