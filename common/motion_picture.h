// A motion the window shows, as an animated picture: a level change from
// one level to the next, frame k the figure at T = k/20 (20 frames a
// second), or the pen drawing the curve in 80 frames at 10 a second; the
// last frame is held a second. Every frame is the exported picture of its
// state (picturePixels), so an animation's frame equals the PNG of it.
#pragma once

#include "animation.h"
#include "picture.h"

#include <cstddef>
#include <string>

// A level change from `from` to `to` (one up or down), or the pen at level
// `from`.
struct Motion {
    bool pen = false;
    int from = 0;
    int to = 0;
};

constexpr int changeFrameMs = 50;
constexpr int penFrames = 80;
constexpr int penFrameMs = 100;
constexpr int heldFrameMs = 1000;

// The figure of one frame: the curve of `walked`, raised by `rise` (1: that
// level itself), with the labels of `labelled`.
struct MotionFigure {
    int walked;
    double rise;
    int labelled;
};

int motionFrameCount(const Motion& motion);
int motionFrameMs(const Motion& motion, int frame);
MotionFigure motionFigure(const Motion& motion, int frame);

// The pen's frame `frame` (from 0) draws this many of the curve's `total`
// segments: round((frame + 1) / 80 x total), all of them in the last.
std::size_t penFrameSegments(int frame, std::size_t total);

// A program's picture of a figure, `size` pixels a side, coloured by
// position or not.
using FigureScene = Scene (*)(int size, const MotionFigure& figure, bool colour);

// Writes the motion's animation at `size` window pixels shown on
// `deviceSide` device pixels, in `format`, into a new file beside `path`
// that then replaces it: `path` gets the whole animation or stays as it was,
// and nothing else is left behind. False when anything failed.
bool writeMotionFile(const Motion& motion, FigureScene figureScene, int size, int deviceSide,
                     bool colour, AnimationFormat format, const std::string& path,
                     const FileOperations& files);
