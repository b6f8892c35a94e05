// WebP animations by libwebp's animation encoder (WebPAnimEncoder in
// libwebpmux), lossless.
#include "animation_encoder.h"

#include <webp/encode.h>
#include <webp/mux.h>

static_assert(largestWebpSide == WEBP_MAX_DIMENSION, "libwebp's largest side changed");

namespace {

// libwebp's animation encoder, lossless: it finds each frame's changed
// rectangle and its transparency itself, and assembles the file at the end.
class WebpEncoder final : public AnimationWriter::Encoder {
public:
    WebpEncoder(int width, int height, std::FILE* out) : width_(width), height_(height), out_(out)
    {
        WebPAnimEncoderOptions options;
        // Either early return leaves encoder_ null, which is what ready() reports as failure.
        if (!WebPAnimEncoderOptionsInit(&options) || !WebPConfigInit(&config_))
            return;
        options.anim_params.loop_count = 0;  // forever
        options.allow_mixed = 0;
        options.minimize_size = 1;
        config_.lossless = 1;
        config_.exact = 1;
        // In lossless mode quality sets the compression effort, not the loss.
        config_.quality = 100;
        config_.method = 4;
        if (!WebPValidateConfig(&config_))
            return;
        encoder_ = WebPAnimEncoderNew(width, height, &options);
    }

    ~WebpEncoder() override { WebPAnimEncoderDelete(encoder_); }

    bool ready() const override { return encoder_ != nullptr; }

    bool add(const unsigned char* rgb, int durationMs) override
    {
        if (!ok_)
            return false;
        WebPPicture picture;
        if (!WebPPictureInit(&picture))
            return ok_ = false;
        // Set before the import, so the pixels are stored as ARGB; the YUV form would lose colour.
        picture.use_argb = 1;
        picture.width = width_;
        picture.height = height_;
        ok_ = WebPPictureImportRGB(&picture, rgb, width_ * 3) &&
              WebPAnimEncoderAdd(encoder_, &picture, timestampMs_, &config_);
        // Freed on failure too; the encoder has already copied what it needs.
        WebPPictureFree(&picture);
        // The sum is the next frame's start: two frames of 50 ms start at 0 and 50, and end()
        // closes at 100.
        timestampMs_ += durationMs;
        ++frames_;
        return ok_;
    }

    bool end() override
    {
        // The last frame's end time gives its duration.
        if (!ok_ || frames_ == 0 || !WebPAnimEncoderAdd(encoder_, nullptr, timestampMs_, nullptr))
            return false;
        WebPData file;
        // Initialised first, so that clearing it is valid even when assembling fails.
        WebPDataInit(&file);
        bool written = WebPAnimEncoderAssemble(encoder_, &file) &&
                       std::fwrite(file.bytes, 1, file.size, out_) == file.size;
        WebPDataClear(&file);
        // The flush comes first and runs even after a failed write; ferror then also catches
        // errors from earlier writes to the stream.
        return std::fflush(out_) == 0 && !std::ferror(out_) && written;
    }

private:
    int width_, height_;
    std::FILE* out_;
    WebPConfig config_;
    // Stays null until the constructor succeeds; WebPAnimEncoderDelete accepts null.
    WebPAnimEncoder* encoder_ = nullptr;
    // Once false it stays false: add() then refuses further frames and end() writes nothing.
    bool ok_ = true;
    int timestampMs_ = 0;
    int frames_ = 0;
};

}  // namespace

std::unique_ptr<AnimationWriter::Encoder> makeWebpEncoder(int width, int height, std::FILE* out)
{
    return std::make_unique<WebpEncoder>(width, height, out);
}
