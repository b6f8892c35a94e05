/*
 * Decodes an animation held in memory into full-canvas RGB frames with durations, collecting
 * broken rules as text instead of stopping at them. decodeAnimation picks the path by signature.
 * The GIF path has giflib pull bytes through a callback, then draws the image blocks onto one
 * persistent canvas, copying it whenever a block carries a delay. The WebP path takes canvases
 * libwebp has already composed and turns its running timestamps into durations. Both report
 * failure through the result's read flag.
 */
#include "animation_decoding.h"

#include <gif_lib.h>
#include <webp/demux.h>

#include <algorithm>
#include <cstring>

namespace {

// The cursor giflib carries as UserData. It borrows the string, so both must outlive the open
// GifFileType.
struct Reading {
    const std::string* bytes;
    std::size_t at = 0;
};

int readBytes(GifFileType* gif, GifByteType* into, int count)
{
    Reading& reading = *static_cast<Reading*>(gif->UserData);
    // at never passes size(), so the subtraction cannot wrap. With 10 bytes held, at 8 and count
    // 5, n is 2; at the end it is 0, and giflib sees the short read.
    const std::size_t n = std::min(static_cast<std::size_t>(count), reading.bytes->size() - reading.at);
    std::memcpy(into, reading.bytes->data() + reading.at, n);
    reading.at += n;
    return static_cast<int>(n);
}

// The application extension browsers read, with a loop count of 0.
bool loopsForever(const ExtensionBlock* blocks, int count)
{
    // The name and its data are consecutive blocks, so the scan stops one short of the end to keep
    // blocks[i + 1] valid. The data is an id of 1, then the count's low and high bytes: 1, 0, 0
    // loops forever, 1, 3, 0 does not. The first match decides.
    for (int i = 0; i + 1 < count; ++i)
        if (blocks[i].Function == APPLICATION_EXT_FUNC_CODE && blocks[i].ByteCount == 11 &&
            std::memcmp(blocks[i].Bytes, "NETSCAPE2.0", 11) == 0 && blocks[i + 1].ByteCount == 3)
            return blocks[i + 1].Bytes[0] == 1 && blocks[i + 1].Bytes[1] == 0 &&
                   blocks[i + 1].Bytes[2] == 0;
    return false;
}

}  // namespace

DecodedAnimation decodeGif(const std::string& bytes)
{
    DecodedAnimation animation;
    Reading reading{&bytes};
    int error = 0;
    GifFileType* gif = DGifOpen(&reading, readBytes, &error);
    if (!gif || DGifSlurp(gif) != GIF_OK) {
        DGifCloseFile(gif, &error);
        return animation;
    }
    animation.read = true;
    const int width = animation.width = gif->SWidth;
    const int height = animation.height = gif->SHeight;
    // giflib attaches extensions to the image that follows them, so a loop extension ahead of the
    // first image is found in SavedImages[0].
    if (gif->ImageCount == 0)
        animation.faults.push_back("no image block");
    else
        animation.loopsForever = loopsForever(gif->SavedImages[0].ExtensionBlocks,
                                              gif->SavedImages[0].ExtensionBlockCount);
    // The canvas persists across blocks, since each may repaint just part of it. The cast comes
    // first so that the product is computed in size_t.
    std::vector<unsigned char> canvas(static_cast<std::size_t>(width) * height * 3, 0);
    std::vector<bool> painted(static_cast<std::size_t>(width) * height, false);
    bool firstFrame = true;
    int delay = 0;
    for (int i = 0; i < gif->ImageCount; ++i) {
        const std::string block = "block " + std::to_string(i) + ": ";
        const SavedImage& image = gif->SavedImages[i];
        GraphicsControlBlock control{};
        // Zero would make colour entry 0 transparent in a block without a control extension; this
        // value matches no entry.
        control.TransparentColor = NO_TRANSPARENT_COLOR;
        if (DGifSavedExtensionToGCB(gif, i, &control) != GIF_OK)
            animation.faults.push_back(block + "no control extension");
        if (control.DisposalMode != DISPOSE_DO_NOT)
            animation.faults.push_back(block + "disposes of its pixels");
        const GifImageDesc& d = image.ImageDesc;
        if (d.Interlace)
            animation.faults.push_back(block + "interlaced");
        if (d.Left < 0 || d.Top < 0 || d.Left + d.Width > width || d.Top + d.Height > height)
            animation.faults.push_back(block + "outside the picture");
        const ColorMapObject* table = d.ColorMap ? d.ColorMap : gif->SColorMap;
        for (int y = 0; y < d.Height; ++y)
            for (int x = 0; x < d.Width; ++x) {
                // Raster rows are as long as the block is wide, not the picture.
                const int entry = image.RasterBits[y * d.Width + x];
                const int atX = d.Left + x;
                const int atY = d.Top + y;
                // A block already reported as outside the picture is still drawn, clipped here so
                // that no write leaves the canvas. Transparent pixels keep what earlier blocks
                // drew and do not count as painted.
                if (entry == control.TransparentColor || atX < 0 || atY < 0 || atX >= width ||
                    atY >= height || !table || entry >= table->ColorCount)
                    continue;
                const std::size_t at = static_cast<std::size_t>(atY) * width + atX;
                canvas[at * 3] = table->Colors[entry].Red;
                canvas[at * 3 + 1] = table->Colors[entry].Green;
                canvas[at * 3 + 2] = table->Colors[entry].Blue;
                painted[at] = true;
            }
        delay = control.DelayTime;
        // Delays of 0, 0 and 5 hundredths make three blocks one frame of 50 ms.
        if (delay > 0) {
            if (firstFrame && std::find(painted.begin(), painted.end(), false) != painted.end())
                animation.faults.push_back("a pixel the first frame leaves unpainted");
            firstFrame = false;
            animation.frames.push_back({canvas, delay * 10});
        }
    }
    // delay still holds the last block's value; zero means its pixels never reached a frame.
    if (gif->ImageCount > 0 && delay <= 0)
        animation.faults.push_back("blocks after the last frame");
    DGifCloseFile(gif, &error);
    return animation;
}

DecodedAnimation decodeWebp(const std::string& bytes)
{
    DecodedAnimation animation;
    WebPAnimDecoderOptions options;
    if (!WebPAnimDecoderOptionsInit(&options))
        return animation;
    options.color_mode = MODE_RGBA;
    // Wraps the string's memory without copying it, so bytes must stay unchanged until the decoder
    // is deleted.
    const WebPData data{reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()};
    WebPAnimDecoder* decoder = WebPAnimDecoderNew(&data, &options);
    if (!decoder)
        return animation;
    WebPAnimInfo info;
    animation.read = WebPAnimDecoderGetInfo(decoder, &info) != 0;
    const int width = animation.width = static_cast<int>(info.canvas_width);
    const int height = animation.height = static_cast<int>(info.canvas_height);
    animation.still = info.frame_count == 1;
    animation.loopsForever = info.loop_count == 0;
    bool opaque = true;
    int before = 0;
    while (animation.read && WebPAnimDecoderHasMoreFrames(decoder)) {
        uint8_t* rgba = nullptr;
        int timestamp = 0;
        // A failure here clears read but keeps the frames decoded before it. The pixel buffer
        // belongs to the decoder and is reused by the next call, hence the copy below.
        animation.read = WebPAnimDecoderGetNext(decoder, &rgba, &timestamp) != 0;
        if (!animation.read)
            break;
        // Timestamps mark each frame's end, counted from the start: 100 then 140 gives durations
        // of 100 and 40 ms.
        DecodedFrame frame{std::vector<unsigned char>(static_cast<std::size_t>(width) * height * 3),
                           timestamp - before};
        for (std::size_t i = 0; i < static_cast<std::size_t>(width) * height; ++i) {
            std::memcpy(&frame.rgb[i * 3], rgba + i * 4, 3);
            opaque = opaque && rgba[i * 4 + 3] == 255;
        }
        before = timestamp;
        animation.frames.push_back(std::move(frame));
    }
    if (!opaque)
        animation.faults.push_back("a pixel not opaque");
    WebPAnimDecoderDelete(decoder);
    return animation;
}

DecodedAnimation decodeAnimation(const std::string& bytes)
{
    // Input shorter than three bytes, even empty, compares unequal and goes to the WebP decoder.
    return bytes.compare(0, 3, "GIF") == 0 ? decodeGif(bytes) : decodeWebp(bytes);
}
