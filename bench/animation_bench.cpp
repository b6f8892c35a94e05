// The animated pictures' cost: flakeview's followed level change (level 3
// to 4, 21 frames of 600 x 600 pixels, plain and coloured by position)
// written as GIF and as lossless WebP, against the same frames as PNG files,
// and, where the tools are installed, against `gifsicle -O3` and
// `img2webp -lossless` of the same frames. Then the memory one big animation
// needs beside its frame. Prints figures; passes or fails nothing.
//
// Usage: animation_bench [side [gif|webp]]   (the big animation: 8192, gif)
#include "common/animation.h"
#include "common/picture.h"
#include "flakeview/koch.h"
#include "flakeview/picture_export.h"

#define STBI_WRITE_NO_STDIO  // as common/stb_image_write.cpp compiles it
#include <stb_image_write.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#if defined(__unix__)
#include <sys/resource.h>
#endif

namespace {

using Frames = std::vector<std::vector<unsigned char>>;

constexpr int side = 600;
constexpr int frameCount = 21;
constexpr int durationMs = 40;

double seconds()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// The process's peak resident memory in MiB, 0 where unknown.
double peakMiB()
{
#if defined(__unix__)
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
#else
    return 0.0;
#endif
}

long fileSize(const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return -1;
    std::fseek(file, 0, SEEK_END);
    const long size = std::ftell(file);
    std::fclose(file);
    return size;
}

bool writeAnimation(const std::string& path, AnimationFormat format, int width, const Frames& frames)
{
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out)
        return false;
    AnimationWriter writer;
    bool ok = beginAnimation(writer, format, width, width, out);
    for (const auto& frame : frames)
        ok = ok && addFrame(writer, frame.data(), durationMs);
    ok = endAnimation(writer) && ok;
    return std::fclose(out) == 0 && ok;
}

// Runs a tool; its failure shows in the sizes printed (-1).
void run(const std::string& command)
{
    if (std::system(command.c_str()) != 0)
        std::printf("  failed: %s\n", command.c_str());
}

bool toolPresent(const char* tool)
{
    return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

std::string framePath(const std::string& folder, int i, const char* ending)
{
    char name[32];
    std::snprintf(name, sizeof name, "/f%02d.%s", i, ending);
    return folder + name;
}

void compare(const char* name, const Frames& frames, const std::string& folder)
{
    std::printf("%s, %d frames of %d x %d:\n", name, frameCount, side, side);
    long pngBytes = 0;
    double start = seconds();
    for (int i = 0; i < frameCount; ++i) {
        const std::string path = framePath(folder, i, "png");
        std::FILE* out = std::fopen(path.c_str(), "wb");
        stbi_write_png_to_func(
            [](void* file, void* data, int size) { std::fwrite(data, 1, std::size_t(size), static_cast<std::FILE*>(file)); },
            out, side, side, 3, frames[std::size_t(i)].data(), side * 3);
        std::fclose(out);
        pngBytes += fileSize(path);
    }
    const double pngSeconds = seconds() - start;
    std::printf("  %-28s %9ld bytes %8.0f ms\n", "PNG files (stb)", pngBytes, pngSeconds * 1e3);

    const std::string gif = folder + "/ours.gif", webp = folder + "/ours.webp";
    start = seconds();
    const bool gifOk = writeAnimation(gif, AnimationFormat::gif, side, frames);
    const double gifSeconds = seconds() - start;
    start = seconds();
    const bool webpOk = writeAnimation(webp, AnimationFormat::webp, side, frames);
    const double webpSeconds = seconds() - start;
    if (!gifOk || !webpOk) {
        std::printf("  writing the animations failed\n");
        return;
    }
    const long gifBytes = fileSize(gif), webpBytes = fileSize(webp);
    std::printf("  %-28s %9ld bytes %8.0f ms  (%.2f of the PNG files)\n", "GIF (AnimationWriter)",
                gifBytes, gifSeconds * 1e3, double(gifBytes) / pngBytes);
    std::printf("  %-28s %9ld bytes %8.0f ms  (%.2f of the PNG files)\n", "WebP (AnimationWriter)",
                webpBytes, webpSeconds * 1e3, double(webpBytes) / pngBytes);

    if (toolPresent("gifsicle")) {
        // gifsicle reads GIFs only: each frame alone, as the writer's first
        // frame is written (whole, exact), then merged and optimised.
        std::string inputs;
        for (int i = 0; i < frameCount; ++i) {
            const std::string path = framePath(folder, i, "gif");
            writeAnimation(path, AnimationFormat::gif, side, {frames[std::size_t(i)]});
            inputs += " " + path;
        }
        const std::string merged = folder + "/gifsicle.gif", again = folder + "/gifsicle-ours.gif";
        run("gifsicle -O3 --loopcount=forever --delay=4" + inputs + " -o " + merged);
        run("gifsicle -O3 " + gif + " -o " + again);
        const long gifsicle = fileSize(merged), gifsicleOurs = fileSize(again);
        std::printf("  %-28s %9ld bytes            (ours %.2f of it)\n", "gifsicle -O3 of the frames",
                    gifsicle, double(gifBytes) / gifsicle);
        std::printf("  %-28s %9ld bytes\n", "gifsicle -O3 of our GIF", gifsicleOurs);
    } else {
        std::printf("  (no gifsicle: scripts/animation-bench.sh installs it)\n");
    }
    if (toolPresent("img2webp")) {
        std::string inputs;
        for (int i = 0; i < frameCount; ++i)
            inputs += " " + framePath(folder, i, "png");
        const std::string out = folder + "/img2webp.webp";
        start = seconds();
        run("img2webp -loop 0 -lossless -d 40" + inputs + " -o " + out + " >/dev/null 2>&1");
        const double toolSeconds = seconds() - start;
        const long bytes = fileSize(out);
        std::printf("  %-28s %9ld bytes %8.0f ms  (ours %.2f of it)\n", "img2webp -lossless", bytes,
                    toolSeconds * 1e3, double(webpBytes) / bytes);
    } else {
        std::printf("  (no img2webp: scripts/animation-bench.sh installs it)\n");
    }
}

// A big animation's memory: one frame buffer, changed in place between
// frames (a band of palette-like colours moving over white), so that the
// peak beyond it is the writer's alone.
void bigAnimation(int big, AnimationFormat format, int frames)
{
    std::vector<unsigned char> rgb(std::size_t(big) * big * 3, 255);
    const double before = peakMiB();
    const double frameMiB = double(rgb.size()) / (1024.0 * 1024.0);
    std::FILE* out = std::tmpfile();
    AnimationWriter writer;
    bool ok = beginAnimation(writer, format, big, big, out);
    const double start = seconds();
    for (int f = 0; f < frames && ok; ++f) {
        for (int y = 0; y < big; ++y)
            for (int x = big / 4 + f * 16; x < big / 4 + f * 16 + 64 && x < big; ++x) {
                unsigned char* pixel = &rgb[(std::size_t(y) * big + x) * 3];
                pixel[0] = static_cast<unsigned char>(y * 255 / big);
                pixel[1] = static_cast<unsigned char>(x);
                pixel[2] = 128;
            }
        ok = addFrame(writer, rgb.data(), durationMs);
    }
    ok = endAnimation(writer) && ok;
    const double elapsed = seconds() - start;
    std::fseek(out, 0, SEEK_END);
    const long bytes = std::ftell(out);
    std::fclose(out);
    std::printf("%s, %d frames of %d x %d: %s, %ld bytes, %.1f s; frame %.0f MiB, "
                "peak beyond it %.0f MiB (%.2f frames)\n",
                format == AnimationFormat::gif ? "GIF" : "WebP", frames, big, big,
                ok ? "written" : "FAILED", bytes, elapsed, frameMiB, peakMiB() - before,
                (peakMiB() - before) / frameMiB);
}

}  // namespace

int main(int argc, char** argv)
{
    const int big = argc > 1 ? std::atoi(argv[1]) : 8192;
    const AnimationFormat bigFormat =
        argc > 2 && std::string(argv[2]) == "webp" ? AnimationFormat::webp : AnimationFormat::gif;
    char folder[] = "/tmp/animation-bench-XXXXXX";
    if (!mkdtemp(folder)) {
        std::perror("mkdtemp");
        return 1;
    }
    for (bool colour : {false, true}) {
        Frames frames;
        level = 3;
        for (int i = 0; i < frameCount; ++i)
            frames.push_back(picturePixels(snowflakeScene(side, double(i) / (frameCount - 1), colour)));
        compare(colour ? "flakeview 3 to 4, coloured by position" : "flakeview 3 to 4", frames, folder);
    }
    // One format a run: the peak is the process's.
    bigAnimation(big, bigFormat, 3);
    if (!std::getenv("ANIMATION_BENCH_KEEP"))
        run(std::string("rm -rf ") + folder);
    else
        std::printf("kept %s\n", folder);
    return 0;
}
