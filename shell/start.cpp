/*
 * Takes a program from its command line to its window: own options first, then either exported
 * files or a window handed to the shell. Each step reports failure through a status, a false or a
 * null, after which the caller is to stop. File writers get the same three platform functions,
 * which create a file beside the target, replace the target or discard the attempt. A lesson, once
 * read, supplies the typed answers, the exported step and the window's first state.
 */
#include "start.h"

#include "../common/picture_sheet.h"
#include "../platform/platform.h"
#include "lesson_animation.h"
#include "lesson_play.h"
#include "page.h"
#include "watching.h"

#include <algorithm>
#include <cstdio>

bool readOwnOptions(int argc, char** argv, const char* program, const char* help,
                    int initialSide, ExportRequest& request, int& status)
{
    prepareProcess();
    // An option answered here, such as --help, is a successful end.
    status = 0;
    if (answerOwnOption(argc, argv, program, help, stdout))
        return false;
    // Set before reading, so a refused request leaves 2; when true is returned the status has no
    // meaning.
    status = 2;
    return readExportRequest(argc, argv, program, initialSide, request, stderr);
}

bool morphHasNextLevel(ExportRequest& request, const ViewerProgram& viewer)
{
    // The step comes first because it can change the level and the request that the tests below
    // read.
    if (request.step > 0 && !takeStepForExport(request, viewer, stderr))
        return false;
    // A lesson's animation goes where its steps say.
    const bool toNext = request.morph >= 0.0 ||
                        (request.animated() && !request.pen && request.lesson.empty());
    // At the highest level a pen animation still passes, since it needs no next level; --morph
    // does not.
    if (!toNext || *viewer.level < viewer.highestLevel)
        return true;
    std::fprintf(stderr, "%s: %s ide od unetog nivoa ka sledecem, a %d je najvisi nivo\n",
                 viewer.name, request.animated() ? "--animate" : "--morph", viewer.highestLevel);
    std::fflush(stderr);
    return false;
}

int exportPictures(FigureScene figureScene, const ExportRequest& request,
                   const ViewerProgram& viewer)
{
    if (request.step == 0)
        return writeRequestedPictures(
            figureScene(request.size, exportedFigure(*viewer.level, request.morph), request.colour),
            request, viewer.name, {createFileBeside, replaceFile, discardFile}, stderr);
    // A lesson step's picture, the pen's part of the curve.
    const LessonStep& step = exportedStep();
    Scene stepScene =
        stepPicture(figureScene, request.size, request.colour, step, *viewer.level, request.morph,
                    viewer);
    // Each segment takes four numbers (x0, y0, x1, y1), so a pen at 10 segments keeps the first
    // 40. The minimum matters because resize would otherwise pad a shorter curve with zeros, drawn
    // as segments at the origin.
    if (step.motion == LessonStep::Motion::pen)
        stepScene.segments.resize(std::min(stepScene.segments.size(), step.penSegments * 4));
    return writeRequestedPictures(stepScene, request, viewer.name,
                                  {createFileBeside, replaceFile, discardFile}, stderr);
}

int exportAnimation(FigureScene figureScene, const ExportRequest& request,
                    const ViewerProgram& viewer)
{
    if (!request.lesson.empty())
        return exportLessonAnimation(figureScene, request, viewer);
    const int level = *viewer.level;
    // From level 3 this is 3 to 4, or 3 to 3 for the pen.
    const Motion motion{request.pen, level, request.pen ? level : level + 1};
    if (writeMotionFile(motion, figureScene, request.size, request.deviceSide(), request.colour,
                        *animationFormatOf(request.animate), request.animate,
                        {createFileBeside, replaceFile, discardFile}))
        return 0;
    std::fprintf(stderr, "%s: animacija nije upisana u datoteku '%s'\n", viewer.name,
                 request.animate.c_str());
    std::fflush(stderr);
    return 1;
}

int exportSheet(FigureScene figureScene, const ExportRequest& request,
                const ViewerProgram& viewer)
{
    // Checked before the loop, so a range outside the program's levels writes neither file.
    if (request.sheetFrom < viewer.lowestLevel || request.sheetTo > viewer.highestLevel) {
        std::fprintf(stderr, "%s: --sheet ide od nivoa %d do %d, a ne %d-%d\n", viewer.name,
                     viewer.lowestLevel, viewer.highestLevel, request.sheetFrom, request.sheetTo);
        std::fflush(stderr);
        return 2;
    }
    int status = 0;
    // PNG first, then SVG; a failure of one sets the status but does not keep the other from being
    // tried.
    for (const bool svg : {false, true}) {
        const std::string& path = svg ? request.svg : request.png;
        if (path.empty())
            continue;
        std::string bytes;
        if (svg ? encodeSheetSvg(figureScene, viewer.numbers, request.sheetFrom, request.sheetTo,
                                 request.size, request.colour, bytes)
                : encodeSheet(figureScene, viewer.numbers, request.sheetFrom, request.sheetTo,
                              request.size, request.scale, request.colour, bytes)) {
            if (writeFileBytes(bytes, path, {createFileBeside, replaceFile, discardFile}))
                continue;
        }
        std::fprintf(stderr, "%s: slika nije upisana u datoteku '%s'\n", viewer.name,
                     path.c_str());
        std::fflush(stderr);
        status = 1;
    }
    return status;
}

std::FILE* dialogueInput(const ExportRequest& request, const ViewerProgram& viewer)
{
    if (request.lesson.empty())
        return stdin;
    // The lesson must be read before its steps can be looked up, and the short circuit keeps that
    // order.
    if (!readLesson(viewer, request.lesson, stderr) ||
        (request.step > 0 && !lessonHasStep(request.step, viewer, stderr)))
        return nullptr;
    std::FILE* answers = typedAnswers(lessonAnswers(), stdout);
    if (!answers) {
        std::fprintf(stderr, "%s: lekcija \"%s\" ne moze da odgovori na pitanja\n", viewer.name,
                     request.lesson.c_str());
        std::fflush(stderr);
    }
    return answers;
}

int windowSideOnScreen(int side, const ExportRequest& request)
{
    const double scale = request.scaleGiven ? request.scale : displayScale();
    // The second argument is true only when the scale came from the display and not from the
    // option.
    useWindowScale(scale, !request.scaleGiven);
    return deviceSideFor(side, scale);
}

void windowCreated(const ViewerProgram& viewer)
{
    identifyWindow(viewer.name, viewer.className, *viewer.icon);
    // Set before the listeners below, so that the handlers they register find this viewer and not
    // the empty program.
    useProgram(viewer);
    listenForPageRequests(answerPageRequest);
    listenForMotionHandover(readMotion, writeMotion);
    // The lesson starts last, once the viewer it plays on is the current program.
    if (lessonRead()) {
        watching.stateLineShown = true;
        startLesson();
    }
}
