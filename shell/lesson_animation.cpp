#include "lesson_animation.h"

#include "../common/level_change.h"
#include "../platform/platform.h"
#include "lesson_play.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

MotionFigure exportedFigure(int level, double morph)
{
    const bool between = morph > 0.0;
    return {between ? level + 1 : level, between ? morph : 1.0,
            morph >= 0.0 ? level + 1 : level};
}

namespace {

class LessonFrames {
public:
    LessonFrames(FigureScene figureScene, const ExportRequest& request, AnimationWriter& writer)
        : figureScene_(figureScene), request_(request), writer_(writer)
    {
    }

    // Step `number`'s motion and held picture; false once anything failed.
    bool addStep(int number, const ViewerProgram& viewer)
    {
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
            const std::size_t frames = std::min<std::size_t>(penFrames, total);
            for (std::size_t f = 0; f < frames; ++f) {
                Scene part = whole;
                part.segments.resize(std::min(
                    part.segments.size(),
                    static_cast<std::size_t>(std::floor(
                        static_cast<double>(f) * static_cast<double>(total) / frames + 0.5)) * 4));
                if (!add(part, penFrameMs))
                    return false;
            }
            Scene held = whole;
            held.segments.resize(std::min(held.segments.size(), total * 4));
            return add(held, lessonStepHeldMs);
        }
        }
        return add(stepScene(level, taken.morph, taken.colour, step), lessonStepHeldMs);
    }

private:
    // The step's picture as --step N exports it, but for the pen's segments.
    Scene stepScene(int level, double morph, bool colour, const LessonStep& step) const
    {
        Scene scene = figureScene_(request_.size, stepFigure(step, level, morph), colour);
        scene.deviceSize = request_.deviceSide();
        scene.caption = step.caption;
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
};

}  // namespace

MotionFigure stepFigure(const LessonStep& step, int level, double morph)
{
    if (step.motion == LessonStep::Motion::zoomCopy && step.t < 1.0)
        return {step.level + 1, 1.0, step.level};
    return exportedFigure(level, morph);
}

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
