// The animated pictures decoded again, by giflib's and libwebp's own
// decoders: every frame's pixels exactly as given, for as long as given,
// looping forever; failing streams and sizes reported.
#include "common/animation.h"
#include "common/palette.h"

#include "tests/support/animation_decoding.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Pixels = std::vector<unsigned char>;
using Frame = DecodedFrame;

// The duration of a still picture's one frame.
constexpr int stays = -1;

struct Sequence {
    const char* name;
    int width, height;
    std::vector<Frame> frames;
};

// What a viewer sees: consecutive equal frames are one frame shown for
// their durations together (libwebp's encoder merges them).
std::vector<Frame> timeline(const std::vector<Frame>& frames)
{
    std::vector<Frame> shown;
    for (const Frame& frame : frames)
        if (!shown.empty() && shown.back().rgb == frame.rgb)
            shown.back().ms += frame.ms;
        else
            shown.push_back(frame);
    return shown;
}

std::string encoded(AnimationFormat format, const Sequence& sequence)
{
    std::FILE* out = std::tmpfile();
    AnimationWriter writer;
    EXPECT_TRUE(beginAnimation(writer, format, sequence.width, sequence.height, out));
    for (const Frame& frame : sequence.frames)
        EXPECT_TRUE(addFrame(writer, frame.rgb.data(), frame.ms));
    EXPECT_TRUE(endAnimation(writer));
    std::rewind(out);
    std::string bytes;
    char buffer[65536];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, out)) > 0;)
        bytes.append(buffer, n);
    std::fclose(out);
    return bytes;
}

// The frames a viewer sees, decoded by the format's own library
// (tests/support/animation_decoding.h), the file's size and loop checked and
// no rule of the encoder's broken; a still WebP's one frame stays.
std::vector<Frame> decodedFrames(AnimationFormat format, const std::string& bytes, int width,
                                 int height)
{
    const DecodedAnimation animation =
        format == AnimationFormat::gif ? decodeGif(bytes) : decodeWebp(bytes);
    EXPECT_TRUE(animation.read) << "the decoder could not read the file";
    EXPECT_EQ(animation.width, width);
    EXPECT_EQ(animation.height, height);
    if (!animation.still) {
        EXPECT_TRUE(animation.loopsForever);
    }
    for (const std::string& fault : animation.faults)
        ADD_FAILURE() << fault;
    std::vector<Frame> frames = animation.frames;
    if (animation.still)
        for (Frame& frame : frames)
            frame.ms = stays;
    return frames;
}

// The fixtures' pixels.
Pixels filled(int width, int height, unsigned char r, unsigned char g, unsigned char b)
{
    Pixels rgb(std::size_t(width) * height * 3);
    for (std::size_t i = 0; i < rgb.size(); i += 3) {
        rgb[i] = r;
        rgb[i + 1] = g;
        rgb[i + 2] = b;
    }
    return rgb;
}

void put(Pixels& rgb, int width, int x, int y, unsigned char r, unsigned char g, unsigned char b)
{
    unsigned char* pixel = &rgb[(std::size_t(y) * width + x) * 3];
    pixel[0] = r;
    pixel[1] = g;
    pixel[2] = b;
}

// A coloured curve's frame as the programs draw it: white, a diagonal band of
// all the palette's steps starting at `shift`, and a dark red label: 257
// colours.
Pixels colouredCurve(int side, int shift)
{
    Pixels rgb = filled(side, side, 255, 255, 255);
    for (int step = 0; step < paletteSteps; ++step) {
        const PaletteColour c = paletteColour(step);
        const int at = (step + shift) % (side * side / 2);
        put(rgb, side, at % side, side / 2 + at / side, c.r, c.g, c.b);
        put(rgb, side, (at + 1) % side, side / 2 + (at + 1) / side, c.r, c.g, c.b);
    }
    for (int x = 2; x < 9; ++x)
        put(rgb, side, x, 3, 0x99, 0x1a, 0x1a);
    return rgb;
}

// Every pixel its own colour: `count` of them, from `first` on.
Pixels manyColours(int width, int height, int first)
{
    Pixels rgb(std::size_t(width) * height * 3);
    for (int i = 0; i < width * height; ++i) {
        const int colour = first + i;
        put(rgb, width, i % width, i / width, static_cast<unsigned char>(colour * 7),
            static_cast<unsigned char>(colour >> 3), static_cast<unsigned char>(colour * 13 + 1));
    }
    return rgb;
}

std::vector<Sequence> sequences()
{
    std::vector<Sequence> all;
    {
        Pixels rgb = filled(20, 10, 255, 255, 255);
        put(rgb, 20, 4, 4, 0, 0, 0);
        all.push_back({"identical frames", 20, 10, {{rgb, 100}, {rgb, 40}, {rgb, 60}}});
    }
    {
        Pixels first = filled(16, 16, 255, 255, 255);
        for (int x = 0; x < 16; ++x)
            put(first, 16, x, x, 0x33, 0x66, 0x99);
        Pixels second = first;
        put(second, 16, 11, 3, 0x99, 0x1a, 0x1a);
        all.push_back({"one pixel changes", 16, 16, {{first, 50}, {second, 70}, {first, 30}}});
    }
    {
        // 300 colours in one frame, then 300 others in part of it, then
        // white with one of them left.
        Pixels first = manyColours(20, 15, 0);
        Pixels second = first;
        const Pixels others = manyColours(20, 15, 1000);
        std::copy(others.begin() + 60 * 3, others.end(), second.begin() + 60 * 3);
        Pixels third = filled(20, 15, 255, 255, 255);
        put(third, 20, 19, 14, 1, 2, 3);
        all.push_back({"300 colours in one frame", 20, 15, {{first, 100}, {second, 100}, {third, 20}}});
    }
    {
        // 200 colours, then 100 new ones in its lower rows (past 256 in the
        // middle of a frame), then the first again.
        const Pixels first = manyColours(20, 10, 0);
        Pixels second = first;
        const Pixels others = manyColours(20, 10, 5000);
        std::copy(others.begin() + 100 * 3, others.end(), second.begin() + 100 * 3);
        all.push_back({"200 colours, then 100 more", 20, 10, {{first, 30}, {second, 40}, {first, 50}}});
    }
    {
        std::vector<Frame> frames;
        for (int shift = 0; shift < 40; shift += 13)
            frames.push_back({colouredCurve(32, shift), 40});
        all.push_back({"a coloured curve, 257 colours", 32, 32, frames});
    }
    all.push_back({"1 x 1", 1, 1,
                   {{filled(1, 1, 10, 20, 30), 10}, {filled(1, 1, 40, 50, 60), 20},
                    {filled(1, 1, 40, 50, 60), 30}, {filled(1, 1, 10, 20, 30), 40}}});
    {
        std::vector<Frame> frames;
        for (int x = 0; x < 37; x += 9) {
            Pixels rgb = filled(37, 5, 255, 255, 255);
            for (int y = 0; y < 5; ++y)
                put(rgb, 37, x, y, 0x20, 0x90, 0x8c);
            frames.push_back({rgb, 80});
        }
        all.push_back({"37 x 5, a moving line", 37, 5, frames});
    }
    return all;
}

void expectFrames(const std::vector<Frame>& decoded, const Sequence& sequence)
{
    const std::vector<Frame> expected = timeline(sequence.frames);
    const std::vector<Frame> shown = timeline(decoded);
    ASSERT_EQ(shown.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        if (shown[i].ms != stays || expected.size() > 1) {
            EXPECT_EQ(shown[i].ms, expected[i].ms) << "frame " << i;
        }
        EXPECT_TRUE(shown[i].rgb == expected[i].rgb) << "frame " << i << "'s pixels";
    }
}

TEST(AnimationTest, GifFramesDecodeExactly)
{
    for (const Sequence& sequence : sequences()) {
        SCOPED_TRACE(sequence.name);
        expectFrames(decodedFrames(AnimationFormat::gif, encoded(AnimationFormat::gif, sequence),
                                   sequence.width, sequence.height),
                     sequence);
    }
}

TEST(AnimationTest, WebpFramesDecodeExactly)
{
    for (const Sequence& sequence : sequences()) {
        SCOPED_TRACE(sequence.name);
        expectFrames(decodedFrames(AnimationFormat::webp, encoded(AnimationFormat::webp, sequence),
                                   sequence.width, sequence.height),
                     sequence);
    }
}

TEST(AnimationTest, GifDurationsAreHundredthsAtLeastOne)
{
    const struct {
        int ms;
        int shown;
    } cases[] = {{1, 10}, {14, 10}, {15, 20}, {1000, 1000}};
    Sequence sequence{"durations", 2, 1, {}};
    for (const auto& c : cases)
        sequence.frames.push_back({filled(2, 1, static_cast<unsigned char>(c.ms), 0, 0), c.ms});
    const std::vector<Frame> shown = decodedFrames(AnimationFormat::gif, encoded(AnimationFormat::gif, sequence), 2, 1);
    ASSERT_EQ(shown.size(), std::size(cases));
    for (std::size_t i = 0; i < shown.size(); ++i)
        EXPECT_EQ(shown[i].ms, cases[i].shown) << cases[i].ms << " ms";
}

// Only the changed rectangle is written: a one-pixel change costs a few
// dozen bytes in a picture that takes thousands.
TEST(AnimationTest, GifWritesOnlyWhatChanged)
{
    Pixels first = manyColours(100, 2, 0);  // 200 colours, hard to compress
    Pixels second = first;
    put(second, 100, 50, 1, 0, 0, 0);
    const Sequence one{"one", 100, 2, {{first, 10}}};
    const Sequence two{"two", 100, 2, {{first, 10}, {second, 10}}};
    const std::size_t alone = encoded(AnimationFormat::gif, one).size();
    EXPECT_GT(alone, 600u);
    EXPECT_LT(encoded(AnimationFormat::gif, two).size() - alone, 40u);
}

TEST(AnimationTest, FailuresAreReported)
{
    const Pixels rgb = manyColours(300, 300, 0);
    for (AnimationFormat format : {AnimationFormat::gif, AnimationFormat::webp}) {
        SCOPED_TRACE(format == AnimationFormat::gif ? "gif" : "webp");
        AnimationWriter writer;
        EXPECT_FALSE(addFrame(writer, rgb.data(), 10)) << "a frame before the start";
        EXPECT_FALSE(endAnimation(writer)) << "an end before the start";

        std::FILE* full = std::fopen("/dev/full", "wb");
        ASSERT_NE(full, nullptr);
        ASSERT_TRUE(beginAnimation(writer, format, 300, 300, full));
        addFrame(writer, rgb.data(), 10);  // may fail already, as its bytes go out
        EXPECT_FALSE(endAnimation(writer)) << "a full disk";
        std::fclose(full);

        std::FILE* out = std::tmpfile();
        EXPECT_FALSE(beginAnimation(writer, format, 0, 10, out));
        EXPECT_FALSE(beginAnimation(writer, format, 70000, 10, out));
        ASSERT_TRUE(beginAnimation(writer, format, 300, 300, out));
        EXPECT_FALSE(addFrame(writer, rgb.data(), 0)) << "no duration";
        EXPECT_FALSE(endAnimation(writer)) << "no frames";
        std::fclose(out);
    }
}

TEST(AnimationTest, FormatsByName)
{
    const struct {
        const char* path;
        std::optional<AnimationFormat> format;
    } cases[] = {
        {"a.gif", AnimationFormat::gif}, {"dir.x/A.GIF", AnimationFormat::gif},
        {"b.webp", AnimationFormat::webp}, {"b.WebP", AnimationFormat::webp},
        {"c.png", std::nullopt}, {"gif", std::nullopt}, {"d.gif.svg", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(animationFormatOf(c.path), c.format) << c.path;
}

}  // namespace
