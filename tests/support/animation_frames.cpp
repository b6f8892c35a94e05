// Decodes an animated GIF or WebP by giflib's and libwebp's own decoders and
// writes each frame the viewer sees as a PNG: animation_frames FILE FOLDER
// writes FOLDER/frame-000.png and on, and prints each frame's duration in
// milliseconds, one a line. The end-to-end tests compare the frames with the
// programs' own PNG exports. Status 1 when the file cannot be decoded.
#include <gif_lib.h>
#include <webp/demux.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct Frame {
    std::vector<unsigned char> rgb;
    int ms;
};

struct Reading {
    const std::string* bytes;
    std::size_t at = 0;
};

int readBytes(GifFileType* gif, GifByteType* into, int count)
{
    Reading& reading = *static_cast<Reading*>(gif->UserData);
    const std::size_t left = reading.bytes->size() - reading.at;
    const std::size_t n = static_cast<std::size_t>(count) < left ? count : left;
    std::memcpy(into, reading.bytes->data() + reading.at, n);
    reading.at += n;
    return static_cast<int>(n);
}

// Image blocks drawn in turn onto the canvas; a frame ends at each block
// with a delay.
bool decodeGif(const std::string& bytes, int& width, int& height, std::vector<Frame>& frames)
{
    Reading reading{&bytes};
    int error = 0;
    GifFileType* gif = DGifOpen(&reading, readBytes, &error);
    if (!gif || DGifSlurp(gif) != GIF_OK) {
        DGifCloseFile(gif, &error);
        return false;
    }
    width = gif->SWidth;
    height = gif->SHeight;
    std::vector<unsigned char> canvas(static_cast<std::size_t>(width) * height * 3, 0);
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& image = gif->SavedImages[i];
        GraphicsControlBlock control{};
        control.TransparentColor = NO_TRANSPARENT_COLOR;
        DGifSavedExtensionToGCB(gif, i, &control);
        const GifImageDesc& d = image.ImageDesc;
        const ColorMapObject* table = d.ColorMap ? d.ColorMap : gif->SColorMap;
        for (int y = 0; y < d.Height; ++y)
            for (int x = 0; x < d.Width; ++x) {
                const int entry = image.RasterBits[y * d.Width + x];
                if (entry == control.TransparentColor)
                    continue;
                unsigned char* p =
                    &canvas[(static_cast<std::size_t>(d.Top + y) * width + d.Left + x) * 3];
                p[0] = table->Colors[entry].Red;
                p[1] = table->Colors[entry].Green;
                p[2] = table->Colors[entry].Blue;
            }
        if (control.DelayTime > 0)
            frames.push_back({canvas, control.DelayTime * 10});
    }
    DGifCloseFile(gif, &error);
    return true;
}

bool decodeWebp(const std::string& bytes, int& width, int& height, std::vector<Frame>& frames)
{
    WebPAnimDecoderOptions options;
    if (!WebPAnimDecoderOptionsInit(&options))
        return false;
    options.color_mode = MODE_RGBA;
    const WebPData data{reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()};
    WebPAnimDecoder* decoder = WebPAnimDecoderNew(&data, &options);
    if (!decoder)
        return false;
    WebPAnimInfo info;
    bool decoded = WebPAnimDecoderGetInfo(decoder, &info) != 0;
    width = static_cast<int>(info.canvas_width);
    height = static_cast<int>(info.canvas_height);
    int before = 0;
    while (decoded && WebPAnimDecoderHasMoreFrames(decoder)) {
        uint8_t* rgba = nullptr;
        int timestamp = 0;
        decoded = WebPAnimDecoderGetNext(decoder, &rgba, &timestamp) != 0;
        if (!decoded)
            break;
        Frame frame{std::vector<unsigned char>(static_cast<std::size_t>(width) * height * 3),
                    timestamp - before};
        for (std::size_t i = 0; i < static_cast<std::size_t>(width) * height; ++i)
            std::memcpy(&frame.rgb[i * 3], rgba + i * 4, 3);
        before = timestamp;
        frames.push_back(frame);
    }
    WebPAnimDecoderDelete(decoder);
    return decoded;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: animation_frames FILE FOLDER\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int width = 0;
    int height = 0;
    std::vector<Frame> frames;
    const bool gif = bytes.compare(0, 3, "GIF") == 0;
    if (!(gif ? decodeGif(bytes, width, height, frames)
              : decodeWebp(bytes, width, height, frames))) {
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
