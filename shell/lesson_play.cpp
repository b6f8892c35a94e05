#include "lesson_play.h"

#include "../common/copy_zoom.h"
#include "../common/followed_point.h"
#include "../common/lesson.h"
#include "../common/view.h"
#include "stored_curve.h"
#include "watching.h"

#include <GL/glut.h>

#include <algorithm>
#include <vector>

static_assert(lessonPointSteps == followedPointSteps, "a lesson's point=K counts the keys' twelfths");

namespace {

// As deep as any window's zoom may go; a step deeper than the window allows
// is shown at the window's deepest.
constexpr int deepestLessonZoom = 100;

struct LessonState {
    std::vector<LessonStep> steps;
    std::size_t shown = 0;  // from 1; 0 before the window shows a step
};
LessonState lesson;

const std::string noCaption;

double now()
{
    return glutGet(GLUT_ELAPSED_TIME);
}

void showStep(std::size_t index)
{
    const ViewerProgram& program = currentProgram();
    const LessonStep& step = lesson.steps[index];
    lesson.shown = index + 1;
    finishLevelChange(watching.change);
    endZoomIntoCopy();
    watching.pen.active = false;
    // R's motion (recording.h): the step's own, as if its keys were used; a
    // step with none at the same level keeps the pen last shown.
    if (step.motion != LessonStep::Motion::none || step.level != *program.level)
        watching.penLast = step.motion == LessonStep::Motion::pen;
    watching.helpShown = false;
    if (program.letter && step.orientation && *program.letter != step.orientation) {
        *program.letter = step.orientation;
        forgetStoredCurve();
    }
    *program.level = step.level;
    watching.colourByPosition = step.colours;
    watching.numbersShown = step.numbers;
    watching.copiesShown = step.copies;
    watching.pointFollowed = step.point >= 0;
    if (step.point >= 0)
        watching.pointStep = step.point;
    panX = step.x;
    panY = step.y;
    const Framing framing = program.framing();
    zoomNotches = std::clamp(step.zoom, 0, highestZoomNotch(framing));
    fitViewToWindow(framing);
    program.applyView();
    switch (step.motion) {
    case LessonStep::Motion::none:
        break;
    case LessonStep::Motion::changeUp:
    case LessonStep::Motion::changeDown: {
        const int from = step.level + (step.motion == LessonStep::Motion::changeUp ? -1 : 1);
        startLevelChange(watching.change, from, step.level, now());
        pauseLevelChange(watching.change, true, now());
        watching.change.t = step.t;
        watching.changeSeen = true;
        break;
    }
    case LessonStep::Motion::pen:
        startTracing(watching.pen, program.curveSegments(step.level), now());
        pauseTracing(watching.pen, true, now());
        watching.pen.drawn = static_cast<double>(step.penSegments);
        break;
    case LessonStep::Motion::zoomCopy:
        pauseZoomIntoCopy(step.level + 1, step.t);
        break;
    }
    glutPostRedisplay();
}

}  // namespace

bool lessonHasStep(int step, const ViewerProgram& viewer, std::FILE* err)
{
    if (step >= 1 && static_cast<std::size_t>(step) <= lesson.steps.size())
        return true;
    std::fprintf(err, "%s: lekcija ima %zu koraka, nema koraka %d\n", viewer.name,
                 lesson.steps.size(), step);
    std::fflush(err);
    return false;
}

bool takeStepForExport(ExportRequest& request, const ViewerProgram& viewer, std::FILE* err)
{
    if (!lessonHasStep(request.step, viewer, err))
        return false;
    const std::size_t index = static_cast<std::size_t>(request.step) - 1;
    lesson.shown = index + 1;
    const LessonStep& step = lesson.steps[index];
    if (viewer.letter && step.orientation)
        *viewer.letter = step.orientation;
    *viewer.level = step.level;
    zoomNotches = step.zoom;
    panX = step.x;
    panY = step.y;
    request.colour = step.colours;
    // A zoom into a copy draws the level above through the zoom's view;
    // the steps after it have none.
    copyZoomView = step.motion == LessonStep::Motion::zoomCopy
                       ? copyZoomViewAt(viewer.copyZoom(), step.t)
                       : CopyZoomView{};
    // The export's T goes up from the level read: a change down to `level`
    // at T stands 1 - T of the way up from it.
    if (step.motion == LessonStep::Motion::changeUp) {
        *viewer.level = step.level - 1;
        request.morph = step.t;
    } else if (step.motion == LessonStep::Motion::changeDown) {
        request.morph = 1.0 - step.t;
    }
    return true;
}

const LessonStep& exportedStep()
{
    return lesson.steps[lesson.shown - 1];
}

std::size_t lessonLength()
{
    return lesson.steps.size();
}

LessonRules lessonRules(const ViewerProgram& viewer)
{
    return {viewer.letter != nullptr, viewer.lowestLevel, viewer.highestLevel,
            0,                        deepestLessonZoom,  viewer.curveSegments};
}

bool readLesson(const ViewerProgram& viewer, const std::string& path, std::FILE* err)
{
    std::string error;
    if (readLessonFile(path, lessonRules(viewer), lesson.steps, error))
        return true;
    std::fprintf(err, "%s: %s\n", viewer.name, error.c_str());
    std::fflush(err);
    return false;
}

bool lessonRead()
{
    return !lesson.steps.empty();
}

std::string lessonAnswers()
{
    if (lesson.steps.empty())
        return "";
    const LessonStep& first = lesson.steps.front();
    std::string answers;
    if (first.orientation)
        answers += std::string(1, first.orientation) + "\n";
    return answers + std::to_string(first.level) + "\n";
}

namespace {

void showFirstStepOnceRunning(int)
{
    showStep(0);
}

}  // namespace

// The first step's view goes into the mapping once main has set the window
// up (fillview's main puts its world window into the model-view matrix after
// the window exists): from the toolkit's loop. Until then the window shows
// the level and letter the dialogue took from the step.
void startLesson()
{
    if (!lesson.steps.empty())
        glutTimerFunc(0, showFirstStepOnceRunning, 0);
}

bool showNextStep()
{
    if (lesson.shown == 0 || lesson.shown >= lesson.steps.size())
        return false;
    showStep(lesson.shown);
    return true;
}

bool showPreviousStep()
{
    if (lesson.shown <= 1)
        return false;
    showStep(lesson.shown - 2);
    return true;
}

bool showFirstStep()
{
    if (lesson.shown == 0)
        return false;
    showStep(0);
    return true;
}

std::size_t stepShown()
{
    return lesson.shown;
}

std::size_t stepCount()
{
    return lesson.shown == 0 ? 0 : lesson.steps.size();
}

const std::string& captionShown()
{
    return lesson.shown == 0 ? noCaption : lesson.steps[lesson.shown - 1].caption;
}

std::string stateAsLessonLine()
{
    const ViewerProgram& program = currentProgram();
    LessonStep step;
    step.level = *program.level;
    step.orientation = program.letter ? *program.letter : 0;
    // The letter as the dialogue took it may be a small one.
    if (step.orientation >= 'a' && step.orientation <= 'z')
        step.orientation = static_cast<char>(step.orientation - 'a' + 'A');
    step.zoom = zoomNotches;
    step.x = panX;
    step.y = panY;
    step.colours = watching.colourByPosition;
    step.numbers = watching.numbersShown;
    step.copies = watching.copiesShown;
    step.point = watching.pointFollowed ? watching.pointStep : -1;
    const LevelChange& change = watching.change;
    if (watching.zoom.active) {
        step.level = watching.zoom.to;
        step.motion = LessonStep::Motion::zoomCopy;
        step.t = watching.zoom.t;
        // The zoom runs from the first view.
        step.zoom = 0;
        step.x = step.y = 0.0;
    } else if (change.active) {
        step.level = change.to;
        step.motion = change.to > change.from ? LessonStep::Motion::changeUp
                                              : LessonStep::Motion::changeDown;
        step.t = change.t;
    } else if (watching.pen.active) {
        step.motion = LessonStep::Motion::pen;
        step.penSegments = tracedSegments(watching.pen);
    }
    step.caption = captionShown();
    return lessonLine(step, lessonRules(program));
}
