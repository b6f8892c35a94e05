/*
 * Plays a lesson into an animation file and composes the single picture of a step.
 * exportLessonAnimation opens the file and the writer; LessonFrames::addStep then takes each step
 * in turn, adds the frames of its motion and ends with one held picture. These frames go through
 * stepPicture, which asks the figure scene for the curve stepFigure chooses and lays caption,
 * copies, followed point and numbers on it. A step has to be taken before it is drawn, since the
 * level is read through the viewer afterwards.
 */
#include "lesson_animation.h"

#include "../common/followed_point.h"
#include "../common/level_change.h"
#include "../common/palette.h"
#include "../common/window_text.h"
#include "../platform/platform.h"
#include "lesson_play.h"
#include "overlays.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

// The sign of morph picks the case. At level 3, -1 gives {3, 1, 3}, the level itself; 0 gives {3,
// 1, 4}, the same curve with the next level's labels; 0.25 gives {4, 0.25, 4}.
MotionFigure exportedFigure(int level, double morph)
{
    const bool between = morph > 0.0;
    return {between ? level + 1 : level, between ? morph : 1.0,
            morph >= 0.0 ? level + 1 : level};
}

namespace {

// Keeps references to the request and the writer, so both must outlive it. viewer_ is null until
// addStep sets it, and stepScene dereferences it.
class LessonFrames {
public:
    LessonFrames(FigureScene figureScene, const ExportRequest& request, AnimationWriter& writer)
        : figureScene_(figureScene), request_(request), writer_(writer)
    {
    }

    // Step `number`'s motion and held picture; false once anything failed.
    bool addStep(int number, const ViewerProgram& viewer)
    {
        viewer_ = &viewer;
        ExportRequest taken = request_;
        taken.step = number;
        if (!takeStepForExport(taken, viewer, stderr))
            return false;
        const LessonStep& step = exportedStep();
        const int level = *viewer.level;
        switch (step.motion) {
        case LessonStep::Motion::none:
        case LessonStep::Motion::zoomCopy:  // its picture held, not played
            break;
        case LessonStep::Motion::changeUp:
        case LessonStep::Motion::changeDown: {
            // The export's morph goes up from `level`: a change down runs
            // from 1 towards 1 - T.
            const bool up = step.motion == LessonStep::Motion::changeUp;
            // Stops short of step.t and leaves the end to the held picture. With 10
            // levelChangeSteps and a t of 0.35, k runs from 0 to 3: morphs 0 to 0.3 going up, 1 to
            // 0.7 going down.
            for (int k = 0; static_cast<double>(k) / levelChangeSteps < step.t; ++k) {
                const double t = static_cast<double>(k) / levelChangeSteps;
                if (!add(stepScene(level, up ? t : 1.0 - t, taken.colour, step), changeFrameMs))
                    return false;
            }
            break;
        }
        case LessonStep::Motion::pen: {
            const std::size_t total = step.penSegments;
            const Scene whole = stepScene(level, taken.morph, taken.colour, step);
            // No more frames than segments, so that none need repeat the one before. With no
            // segments the loop does not run and nothing is divided by zero.
            const std::size_t frames = std::min<std::size_t>(penFrames, total);
            for (std::size_t f = 0; f < frames; ++f) {
                Scene part = whole;
                // The share drawn is rounded to whole segments of 4 floats: 10 segments in 4
                // frames show 0, 3, 5 and 8, and the held picture all 10. The min keeps resize
                // from padding a shorter curve with zeros.
                part.segments.resize(std::min(
                    part.segments.size(),
                    static_cast<std::size_t>(std::floor(
                        static_cast<double>(f) * static_cast<double>(total) / frames + 0.5)) * 4));
                if (!add(part, penFrameMs))
                    return false;
            }
            Scene held = whole;
            held.segments.resize(std::min(held.segments.size(), total * 4));
            // Returns here because the shared return below would draw the curve uncut.
            return add(held, lessonStepHeldMs);
        }
        }
        return add(stepScene(level, taken.morph, taken.colour, step), lessonStepHeldMs);
    }

private:
    // The step's picture as --step N exports it, but for the pen's segments.
    Scene stepScene(int level, double morph, bool colour, const LessonStep& step) const
    {
        Scene scene =
            stepPicture(figureScene_, request_.size, colour, step, level, morph, *viewer_);
        scene.deviceSize = request_.deviceSide();
        return scene;
    }

    bool add(const Scene& scene, int ms)
    {
        const std::vector<unsigned char> rgb = picturePixels(scene);
        return addFrame(writer_, rgb.data(), ms);
    }

    FigureScene figureScene_;
    const ExportRequest& request_;
    AnimationWriter& writer_;
    const ViewerProgram* viewer_ = nullptr;
};

}  // namespace

MotionFigure stepFigure(const LessonStep& step, int level, double morph)
{
    // A zoom short of its end shows the next level whole under the step's own labels, whatever
    // level and morph say; at t 1 the usual choice applies.
    if (step.motion == LessonStep::Motion::zoomCopy && step.t < 1.0)
        return {step.level + 1, 1.0, step.level};
    // The labels of the step's own level, as the window shows a change down
    // as well as up.
    MotionFigure figure = exportedFigure(level, morph);
    figure.labelled = step.level;
    return figure;
}

Scene stepPicture(FigureScene figureScene, int size, bool colour, const LessonStep& step,
                  int level, double morph, const ViewerProgram& viewer)
{
    Scene stepScene = figureScene(size, stepFigure(step, level, morph), colour);
    stepScene.caption = step.caption;
    const bool changes = step.motion == LessonStep::Motion::changeUp ||
                         step.motion == LessonStep::Motion::changeDown;
    const bool zooms = step.motion == LessonStep::Motion::zoomCopy && step.t < 1.0;
    if (step.copies && !changes && !zooms) {
        // The copies as the window draws them over the curve: copy by
        // copy, as far as the pen has come.
        std::vector<CopyRun> runs;
        viewer.copies(step.level, runs);
        // The largest size_t stands for no limit. With the pen at 10 segments, a run of 5 from 8
        // is cut to 2 and one from 10 on is skipped, so end - run.first cannot wrap around.
        const std::size_t end = step.motion == LessonStep::Motion::pen
                                    ? step.penSegments
                                    : static_cast<std::size_t>(-1);
        for (int copy = 0; copy < 4; ++copy)
            for (const CopyRun& run : runs)
                if (run.copy == copy && run.first < end)
                    stepScene.overdraw.push_back(
                        {run.first, std::min(run.count, end - run.first), copyColour(copy)});
    }
    if (zooms && !colour) {
        // As the window zooms into the copy: the rest faint, the copy in
        // the curve's colour (the export's teal).
        std::vector<CopyRun> runs;
        // Runs of the level above, the one stepFigure shows during a zoom. The grey over the whole
        // curve is listed before the copy; a run index out of range leaves only the grey.
        viewer.copies(step.level + 1, runs);
        const std::size_t which = viewer.copyZoom().run;
        stepScene.overdraw.push_back({0, stepScene.segments.size() / 4, {0xc8, 0xc8, 0xc8}});
        if (which < runs.size())
            stepScene.overdraw.push_back(
                {runs[which].first, runs[which].count, {0x1c, 0x80, 0x80}});
    }
    if (step.point >= 0) {
        // The followed point on the whole curve, as the window finds it in
        // its store.
        CurvePlace place{};
        const std::vector<float>& s = stepScene.segments;
        if (placeAlong(static_cast<double>(step.point) / followedPointSteps, s.size() / 4,
                       place)) {
            // A segment from x 2 to 6 with along at 0.25 puts the point at 3.
            const float* segment = s.data() + 4 * place.segment;
            stepScene.pointX = segment[0] + (segment[2] - segment[0]) * place.along;
            stepScene.pointY = segment[1] + (segment[3] - segment[1]) * place.along;
            stepScene.pointLine =
                followedPointLine(step.point, stepScene.pointX, stepScene.pointY);
        }
    }
    if (!step.numbers)
        return stepScene;
    // The numbers where the window places them, clear of the caption.
    std::vector<PixelBox> texts;
    if (!step.caption.empty()) {
        const TextStyle style = windowTextStyle(size, size);
        const TextPanel& panel = textPanel({step.caption}, style);
        const PanelCorner at = captionCorner(panel, style, size, size);
        texts.push_back({static_cast<double>(at.left), static_cast<double>(at.top),
                         static_cast<double>(at.left + panel.width),
                         static_cast<double>(at.top + panel.height)});
    }
    PlacedText numbers;
    if (placeNumbers(viewer, viewer.framingFor(size, size), step.level, zooms, texts, numbers))
        stepScene.texts.push_back({numbers.lines, numbers.style, numbers.left, numbers.top});
    return stepScene;
}

// Writes beside the target and replaces it only once everything succeeded, so a failed frame
// leaves a file already there as it was. Returns 0 on success, otherwise 1 after a message on
// stderr.
int exportLessonAnimation(FigureScene figureScene, const ExportRequest& request,
                          const ViewerProgram& viewer)
{
    const FileOperations files{createFileBeside, replaceFile, discardFile};
    std::string created;
    std::FILE* out = files.createBeside(request.animate, created);
    bool written = out != nullptr;
    if (out) {
        AnimationWriter writer;
        const int side = request.deviceSide();
        written = beginAnimation(writer, *animationFormatOf(request.animate), side, side, out);
        LessonFrames frames(figureScene, request, writer);
        const int steps = static_cast<int>(lessonLength());
        for (int number = 1; written && number <= steps; ++number)
            written = frames.addStep(number, viewer);
        // endAnimation and fclose stand left of the &&, so both run even after a failed frame.
        // Closing comes before the replacement because buffered bytes may fail to be written only
        // then.
        written = endAnimation(writer) && written;
        written = std::fclose(out) == 0 && written;
        if (written && files.replace(created, request.animate))
            return 0;
        files.discard(created);
    }
    std::fprintf(stderr, "%s: animacija nije upisana u datoteku '%s'\n", viewer.name,
                 request.animate.c_str());
    std::fflush(stderr);
    return 1;
}
