#include "motion_picture.h"

#include "level_change.h"

#include <algorithm>
#include <cmath>
#include <vector>

int motionFrameCount(const Motion& motion)
{
    return motion.pen ? penFrames : levelChangeSteps + 1;
}

int motionFrameMs(const Motion& motion, int frame)
{
    if (frame == motionFrameCount(motion) - 1)
        return heldFrameMs;
    return motion.pen ? penFrameMs : changeFrameMs;
}

MotionFigure motionFigure(const Motion& motion, int frame)
{
    if (motion.pen)
        return {motion.from, 1.0, motion.from};
    // As the window follows it: T = k/20 of the way, the figure between the
    // lower level and the upper one; the lower level itself at rise 0, as
    // --morph 0 draws it. The labels show the level the change goes to.
    const double t = static_cast<double>(frame) / levelChangeSteps;
    const double rise = motion.to > motion.from ? t : 1.0 - t;
    const int upper = std::max(motion.from, motion.to);
    if (rise <= 0.0)
        return {upper - 1, 1.0, motion.to};
    return {upper, rise, motion.to};
}

std::size_t penFrameSegments(int frame, std::size_t total)
{
    if (frame >= penFrames - 1)
        return total;
    return static_cast<std::size_t>(
        std::floor(static_cast<double>(frame + 1) * static_cast<double>(total) / penFrames + 0.5));
}

bool writeMotionFile(const Motion& motion, FigureScene figureScene, int size, int deviceSide,
                     bool colour, AnimationFormat format, const std::string& path,
                     const FileOperations& files)
{
    std::string created;
    std::FILE* out = files.createBeside(path, created);
    if (!out)
        return false;
    AnimationWriter writer;
    bool written = beginAnimation(writer, format, deviceSide, deviceSide, out);
    // The pen walks its curve once and draws more of it each frame.
    Scene scene;
    const int frames = motionFrameCount(motion);
    for (int frame = 0; written && frame < frames; ++frame) {
        if (!motion.pen || frame == 0) {
            scene = figureScene(size, motionFigure(motion, frame), colour);
            scene.deviceSize = deviceSide;
        }
        if (motion.pen)
            scene.drawnSegments = penFrameSegments(frame, scene.segments.size() / 4);
        const std::vector<unsigned char> rgb = picturePixels(scene);
        written = addFrame(writer, rgb.data(), motionFrameMs(motion, frame));
    }
    written = endAnimation(writer) && written;
    written = std::fclose(out) == 0 && written;
    if (written && files.replace(created, path))
        return true;
    files.discard(created);
    return false;
}
