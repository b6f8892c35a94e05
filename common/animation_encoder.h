// What common/animation.cpp asks of each format's encoder, and the WebP
// encoder's maker, which a build without libwebp makes without it.
#pragma once

#include "animation.h"

#include <cstdio>
#include <memory>

struct AnimationWriter::Encoder {
    virtual ~Encoder() = default;
    virtual bool ready() const = 0;
    virtual bool add(const unsigned char* rgb, int durationMs) = 0;
    virtual bool end() = 0;
};

// A WebP holds at most this many pixels a side (libwebp's WEBP_MAX_DIMENSION).
constexpr int largestWebpSide = 16383;

// libwebp's lossless animation encoder on `out`; null where the build has
// no WebP (the browser's, whose page records GIF alone).
std::unique_ptr<AnimationWriter::Encoder> makeWebpEncoder(int width, int height, std::FILE* out);
