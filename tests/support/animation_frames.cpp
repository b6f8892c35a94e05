// Decodes an animated GIF or WebP by giflib's and libwebp's own decoders and
// writes each frame the viewer sees as a PNG: animation_frames FILE FOLDER
// writes FOLDER/frame-000.png and on, and prints each frame's duration in
// milliseconds, one a line. The end-to-end tests compare the frames with the
// programs' own PNG exports. Status 1 when the file cannot be decoded.
#include "animation_decoding.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: animation_frames FILE FOLDER\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const DecodedAnimation animation = decodeAnimation(bytes);
    const int width = animation.width;
    const int height = animation.height;
    const std::vector<DecodedFrame>& frames = animation.frames;
    if (!animation.read) {
        std::fprintf(stderr, "animation_frames: cannot decode %s\n", argv[1]);
        return 1;
    }
    for (std::size_t i = 0; i < frames.size(); ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "/frame-%03zu.png", i);
        const std::string path = argv[2] + std::string(name);
        if (!stbi_write_png(path.c_str(), width, height, 3, frames[i].rgb.data(), width * 3))
            return 1;
        std::printf("%d\n", frames[i].ms);
    }
    return 0;
}
