// Animated GIF and WebP files decoded again by giflib's and libwebp's own
// decoders into the frames a viewer sees, with what else the file says
// (whether it loops forever, whether libwebp made it a still picture) and
// every way it breaks the rules the programs' encoder keeps. The unit tests
// and the animation_frames tool both read animations through it.
#pragma once

#include <string>
#include <vector>

struct DecodedFrame {
    std::vector<unsigned char> rgb;  // 8-bit RGB, rows from the top
    int ms;
};

struct DecodedAnimation {
    bool read = false;  // the decoder took the file and every frame
    int width = 0;
    int height = 0;
    std::vector<DecodedFrame> frames;
    bool loopsForever = false;
    bool still = false;  // a WebP of one picture: no animation, no loop count
    // What breaks the rules, one line each: a GIF block that disposes of its
    // pixels, is interlaced, lies outside the picture or has no control
    // extension, a first frame that leaves a pixel unpainted, blocks after
    // the last frame's delay; a WebP pixel that is not opaque.
    std::vector<std::string> faults;
};

// A GIF's frames: its image blocks drawn in turn, a frame ending at each
// block with a delay.
DecodedAnimation decodeGif(const std::string& bytes);
DecodedAnimation decodeWebp(const std::string& bytes);
// Either, by the file's first bytes.
DecodedAnimation decodeAnimation(const std::string& bytes);
