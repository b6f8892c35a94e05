// A lesson played in the window (--lesson FILE): its steps are read before
// the dialogue, whose questions the first step answers as if typed, and
// PageDown, PageUp and Home show the next, the previous and the first step.
// Each step shows its own state exactly however it is reached: the level
// (and the program's letter), the view, colour by position, the numbers, a
// followed level change or the pen paused where the step says, and its
// caption at the window's foot.
#pragma once

#include "../common/command_line.h"
#include "../common/lesson.h"
#include "program.h"

#include <cstddef>
#include <cstdio>
#include <string>

// The lesson's rules for `viewer`: its letter, its levels, the view's zoom
// and its curve's segments.
LessonRules lessonRules(const ViewerProgram& viewer);

// Reads the lesson at `path` for `viewer`; false, after one line on `err`
// naming the program, when it cannot be played.
bool readLesson(const ViewerProgram& viewer, const std::string& path, std::FILE* err);

// Whether a lesson was read.
bool lessonRead();

// The first step's answers to the dialogue as they would be typed: the
// program's letter, where it has one, then the level, each on a line.
std::string lessonAnswers();

// For --step N with a picture: puts step N's state where the program's
// picture export reads it (the level and letter, the view, and in `request`
// the change's T and the colours); false, after one line on `err`, when the
// lesson has no step N. exportedStep then gives the step for the rest of
// its picture (the caption, the pen).
bool lessonHasStep(int step, const ViewerProgram& viewer, std::FILE* err);
bool takeStepForExport(ExportRequest& request, const ViewerProgram& viewer, std::FILE* err);
const LessonStep& exportedStep();

// How many steps the lesson read has (0 without one).
std::size_t lessonLength();

// Once the window exists: shows the first step as soon as the toolkit's
// loop runs.
void startLesson();

// The keys: the next, previous or first step (false when there is none to
// go to, or no lesson plays).
bool showNextStep();
bool showPreviousStep();
bool showFirstStep();

// The step shown (from 1) and how many there are; 0 and 0 without a lesson.
std::size_t stepShown();
std::size_t stepCount();

// The caption of the step shown, while its state stands as the step left
// it; empty otherwise.
const std::string& captionShown();

// What the window shows now as a lesson line (L), for a lesson to be
// written from the state reached by the keys.
std::string stateAsLessonLine();
