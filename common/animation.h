// Animated pictures with exact pixels: a GIF or a lossless WebP written one
// frame at a time to a stream, looping forever. No window code.
//
// GIF is written by giflib (Debian's libgif-dev), WebP by libwebp's animation
// encoder (WebPAnimEncoder in libwebpmux, lossless). giflib rather than cgif:
// giflib takes an image block's rows one at a time (EGifPutLine) and writes
// through a callback, so the GIF streams with one frame kept besides the
// caller's, and it leaves the choice of colour tables, rectangles and
// transparency to us; cgif wants each frame whole as indices and decides
// those itself.
//
// Exact colours in GIF: every image block has the colours it paints in a
// table of its own, or in the global table where that holds them (the first
// block's colours, then the palette's of common/palette.h), so no colour is
// ever approximated. Each frame after the first paints
// only the rectangle around the pixels that changed, opaque or with the
// unchanged pixels transparent, whichever LZW makes smaller. Where the pixels
// a frame paints have more than 255 colours, the frame becomes several image
// blocks, each painting the pixels of up to 255 of those colours (in the
// order they first appear, top to bottom) inside their own rectangle, every
// other pixel transparent; every block but the last has no delay. Browsers
// show a block without delay for about 100 ms, so such frames are exact but
// show up slowly there. Durations are hundredths of a second in a GIF: they
// are rounded to those, at least one.
//
// WebP's encoder keeps every encoded frame and several canvases of 4 bytes a
// pixel until the end (about 8 frames' RGB beside the caller's at 8192 x
// 8192); the GIF path keeps the previous frame, one byte a pixel while it
// has at most 256 colours (3 bytes past that), and one row.
// An animation whose frames are all alike comes out of libwebp as a still
// picture.
#pragma once

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

enum class AnimationFormat { gif, webp };

// The format a file name's ending asks for (".gif", ".webp", any case);
// nothing for any other name.
std::optional<AnimationFormat> animationFormatOf(const std::string& path);

// One animation being written; reusable once it has ended.
class AnimationWriter {
public:
    AnimationWriter();
    ~AnimationWriter();  // abandons an unfinished animation; the stream stays open
    AnimationWriter(const AnimationWriter&) = delete;
    AnimationWriter& operator=(const AnimationWriter&) = delete;

    struct Encoder;
    std::unique_ptr<Encoder> encoder;
};

// Starts an animation of width x height pixels on `out`, which stays the
// caller's (it is never closed). False for sizes the format cannot hold
// (GIF up to 65535, WebP up to 16383 a side) or when the encoder cannot start.
bool beginAnimation(AnimationWriter& writer, AnimationFormat format, int width, int height,
                    std::FILE* out);

// Adds a frame: 8-bit RGB, rows from the top (as picturePixels gives them),
// shown for `durationMs` (at least 1). False once anything has failed.
bool addFrame(AnimationWriter& writer, const unsigned char* rgb, int durationMs);

// Finishes the file and flushes `out`. False when there were no frames or
// anything failed, the stream included.
bool endAnimation(AnimationWriter& writer);
