// A whole lesson as one animation (--lesson FILE --animate OUT): step by
// step, each step's motion played and then its picture held 2 seconds. The
// held picture is the step's --step N export, caption and all; a step paused
// in a level change first plays the change from T = 0 to its T in twentieths
// (50 ms each, as --animate), a step with pen=K the pen from 0 to K segments
// (100 ms a frame, at most 80 frames, as --animate --pen).
#pragma once

#include "../common/command_line.h"
#include "../common/lesson.h"
#include "../common/motion_picture.h"
#include "program.h"

constexpr int lessonStepHeldMs = 2000;

// The figure the picture export draws `morph` of the way up from `level`
// (below 0: the level itself), as the programs' --morph scenes take it;
// during a change the labels show the level above.
MotionFigure exportedFigure(int level, double morph);

// The figure of step `step`'s picture, its level read as `level` and the
// export's T as `morph` (takeStepForExport): a change's figure, or, paused
// in a zoom into a copy, the level above it, labelled with the step's.
MotionFigure stepFigure(const LessonStep& step, int level, double morph);

// Step `step`'s picture as the window shows it, at `size` pixels, the
// whole curve (a pen's step cuts it to its segments after): the labels of
// the step's level, the caption, the copies over the curve, a paused zoom's
// faint rest under its copy, the followed point, which the window finds on
// the whole stored curve, and the numbers where the window places them
// (shell/overlays.h).
Scene stepPicture(FigureScene figureScene, int size, bool colour, const LessonStep& step,
                  int level, double morph, const ViewerProgram& viewer);

// Writes the lesson read (lesson_play.h) into request.animate, replacing it
// only when complete. Returns the exit status: 0, or 1 after one line on
// standard error.
int exportLessonAnimation(FigureScene figureScene, const ExportRequest& request,
                          const ViewerProgram& viewer);
