// A lesson: a text file a teacher prepares, one step a line, each step the
// exact state the window shows. The programs step through it; this is only
// its reading and writing, pure and without a window.
//
// The file is UTF-8. A BOM at its start is skipped. Lines end in \n; a \r
// before it (files from Windows) is dropped. Each line, of at most 4096
// bytes not counting its end, is one of:
//
//   blank      only spaces and tabs: skipped
//   comment    first non-blank character '#': skipped
//   step       [word {blank word}] [blank] ["|" caption]
//
// where blank is a space or a tab. The first '|' of a step starts its
// caption: it stands at the line's start or after a blank, and is followed
// by a blank or the line's end. The caption is the rest of the line with
// leading and trailing blanks trimmed, any UTF-8 text, '|' included. Each
// word is key=value, each key at most once a line:
//
//   level=N        integer, lowestLevel to highestLevel
//   orientation=C  L, R, U or D (capitals); only where the program has one
//   zoom=N         integer wheel notches, zoomLowest to zoomHighest
//   x=D  y=D       the shown box's centre from the initial view's (panX,
//                  panY), a decimal: -?digits[.digits], no exponent
//   colors=B       0 or 1: colour by position
//   numbers=B      0 or 1: the curve's numbers shown
//   copies=B       0 or 1: the level as the copies of the level below
//   point=K        integer 0 to 12: the followed point on, at K twelfths
//                  of the curve's length
//   change=up|down a level change paused on its way to `level`, from
//                  level-1 (up) or level+1 (down), which must be within the
//                  level bounds; needs t
//   t=D            decimal 0 to 1: where that change stands; only with change
//   zoomcopy=D     decimal 0 to 1: the zoom into a copy (Z) paused at that T
//                  on its way to `level` from level+1, which must be within
//                  the level bounds; not with change or pen
//   pen=K          integer K >= 0: the pen paused after K segments, at most
//                  segmentsAt(level); not with change
//
// A step that leaves out level (or orientation) has the step before's; the
// first step must give them. Everything else left out takes its default:
// zoom 0, x 0, y 0, colors 0, numbers 0, copies 0, no point, no motion, no caption. So a step is
// the same state however the user arrives at it. A lesson has 1 to 1000
// steps.
//
// Errors are Serbian in Latin letters without diacritics, for the console,
// and name the line: `lekcija, red 3: nepoznata rec "foo"`. The caller puts
// the program's name in front.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct LessonStep {
    int line = 0;              // where it was read, from 1
    int level = 0;
    char orientation = 0;      // 'L', 'R', 'U' or 'D'; 0 where the program has none
    int zoom = 0;
    double x = 0.0;
    double y = 0.0;
    bool colours = false;
    bool numbers = false;
    bool copies = false;
    int point = -1;            // the followed point's twelfths, or -1 for none
    enum class Motion { none, changeUp, changeDown, pen, zoomCopy } motion = Motion::none;
    double t = 0.0;            // with changeUp, changeDown or zoomCopy: 0 the level it leaves, 1 `level`
    std::size_t penSegments = 0;  // with pen: the segments drawn
    std::string caption;       // UTF-8, trimmed
};

// What a program allows.
struct LessonRules {
    bool hasOrientation;
    int lowestLevel, highestLevel;
    int zoomLowest, zoomHighest;
    std::size_t (*segmentsAt)(int level);  // the curve's segments at a level
};

constexpr int lessonPointSteps = 12;  // point=K: K twelfths
constexpr std::size_t lessonMostSteps = 1000;
constexpr std::size_t lessonLongestLine = 4096;  // bytes
constexpr std::size_t lessonLargestFile = 16u << 20;  // bytes: 16 MiB

// Reads a lesson's text into `steps` (replacing what was there). On an error
// returns false with the message in `error`, and `steps` is left empty.
bool parseLesson(const std::string& text, const LessonRules& rules,
                 std::vector<LessonStep>& steps, std::string& error);

// The same from the file at `path`, read as bytes. A file that cannot be
// read, or one past lessonLargestFile (a device that never ends, a wrong
// file), is an error of its own.
bool readLessonFile(const std::string& path, const LessonRules& rules,
                    std::vector<LessonStep>& steps, std::string& error);

// `step` as a line that parseLesson reads back to the same state, whatever
// the step before: level (and orientation) always, every other key only
// where it differs from its default, decimals in the shortest form that
// reads back to the same double, then " | " and the caption if there is one.
// The caption is taken as the parser gives it: no line end, trimmed.
std::string lessonLine(const LessonStep& step, const LessonRules& rules);
