#include "animation.h"

#include "animation_encoder.h"

#include "palette.h"

#include <gif_lib.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <vector>

std::optional<AnimationFormat> animationFormatOf(const std::string& path)
{
    const auto endsWith = [&path](const char* ending) {
        const std::size_t n = std::strlen(ending);
        if (path.size() < n)
            return false;
        for (std::size_t i = 0; i < n; ++i)
            if (std::tolower(static_cast<unsigned char>(path[path.size() - n + i])) != ending[i])
                return false;
        return true;
    };
    if (endsWith(".gif"))
        return AnimationFormat::gif;
    if (endsWith(".webp"))
        return AnimationFormat::webp;
    return std::nullopt;
}


AnimationWriter::AnimationWriter() = default;
AnimationWriter::~AnimationWriter() = default;

namespace {

using Colour = std::uint32_t;

Colour colourAt(const unsigned char* pixel)
{
    return Colour{pixel[0]} << 16 | Colour{pixel[1]} << 8 | pixel[2];
}

// Colours numbered in the order they were added. The last colour looked up
// is kept beside the map: the frames are long runs of one colour.
class ColourIndex {
public:
    // The colour's number, adding it when it is new.
    int add(Colour colour)
    {
        if (colour == last_ && lastIndex_ >= 0)
            return lastIndex_;
        const auto [place, added] = map_.try_emplace(colour, static_cast<int>(colours_.size()));
        if (added)
            colours_.push_back(colour);
        last_ = colour;
        lastIndex_ = place->second;
        return lastIndex_;
    }
    // The colour's number, or -1.
    int find(Colour colour) const
    {
        if (colour == last_ && lastIndex_ >= 0)
            return lastIndex_;
        const auto place = map_.find(colour);
        if (place == map_.end())
            return -1;
        last_ = colour;
        lastIndex_ = place->second;
        return lastIndex_;
    }
    const std::vector<Colour>& colours() const { return colours_; }
    std::size_t size() const { return colours_.size(); }

private:
    std::unordered_map<Colour, int> map_;
    std::vector<Colour> colours_;
    mutable Colour last_ = 0;
    mutable int lastIndex_ = -1;
};

struct Rect {
    int left = 0, top = 0, width = 0, height = 0;
};

// One image block to write: the colours it paints, in its table's order,
// and whether the pixels that did not change are left transparent.
struct BlockPlan {
    Rect rect;
    std::vector<Colour> colours;
    bool transparent = false;  // needs a transparent entry
    bool maskUnchanged = false;
};

struct MapDeleter {
    void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};
using ColourMap = std::unique_ptr<ColorMapObject, MapDeleter>;

// A GIF colour table of `colours`, with one more entry for transparency when
// asked, padded to the power of two GIF wants.
ColourMap makeTable(const std::vector<Colour>& colours, bool transparent)
{
    const std::size_t entries = colours.size() + (transparent ? 1 : 0);
    int bits = 1;
    while ((std::size_t{1} << bits) < entries)
        ++bits;
    ColourMap map(GifMakeMapObject(1 << bits, nullptr));
    if (!map)
        return map;
    std::memset(map->Colors, 0, sizeof(GifColorType) * (std::size_t{1} << bits));
    for (std::size_t i = 0; i < colours.size(); ++i)
        map->Colors[i] = {static_cast<GifByteType>(colours[i] >> 16),
                          static_cast<GifByteType>(colours[i] >> 8),
                          static_cast<GifByteType>(colours[i])};
    return map;
}

// Where giflib's bytes go: the caller's stream, or nowhere once the
// animation is abandoned (giflib writes its trailer as it closes).
struct Sink {
    std::FILE* out = nullptr;
    bool discard = false;
};

int writeToSink(GifFileType* gif, const GifByteType* bytes, int count)
{
    Sink& sink = *static_cast<Sink*>(gif->UserData);
    if (sink.discard)
        return count;
    return static_cast<int>(std::fwrite(bytes, 1, static_cast<std::size_t>(count), sink.out));
}

int countBytes(GifFileType* gif, const GifByteType*, int count)
{
    *static_cast<long long*>(gif->UserData) += count;
    return count;
}

constexpr std::size_t maxGifColours = 256;
// A block that leaves pixels transparent paints at most this many colours.
constexpr std::size_t maxPaintedColours = maxGifColours - 1;

// What the animation shows so far. While it holds at most 256 colours it
// keeps one byte a pixel, the colour's number, a third of the RGB (64 MiB
// rather than 192 at 8192 x 8192); with more it keeps the RGB itself. The
// first frame given must cover the whole picture.
class Canvas {
public:
    void reset(int width, int height)
    {
        width_ = width;
        colours_ = ColourIndex();
        rgb_ = std::vector<unsigned char>();
        indices_.assign(std::size_t(width) * height, 0);
    }

    // Whether the pixel at (x, y) shows `pixel`'s colour.
    bool same(int x, int y, const unsigned char* pixel) const
    {
        const std::size_t at = std::size_t(y) * width_ + x;
        if (!rgb_.empty())
            return std::memcmp(pixel, &rgb_[at * 3], 3) == 0;
        return colourAt(pixel) == colours_.colours()[indices_[at]];
    }

    // Whether row y shows `row`, all of it.
    bool sameRow(int y, const unsigned char* row) const
    {
        if (!rgb_.empty())
            return std::memcmp(row, &rgb_[std::size_t(y) * width_ * 3], std::size_t(width_) * 3) == 0;
        for (int x = 0; x < width_; ++x)
            if (!same(x, y, row + x * 3))
                return false;
        return true;
    }

    // Takes the rectangle's pixels from `rgb`, a whole frame.
    void copy(const unsigned char* rgb, const Rect& r)
    {
        for (int y = r.top; y < r.top + r.height && rgb_.empty(); ++y) {
            const unsigned char* pixel = rgb + (std::size_t(y) * width_ + r.left) * 3;
            std::uint8_t* index = &indices_[std::size_t(y) * width_ + r.left];
            for (int x = 0; x < r.width; ++x, pixel += 3) {
                const Colour colour = colourAt(pixel);
                int number = colours_.find(colour);
                if (number < 0 && colours_.size() == maxGifColours) {
                    widen();
                    break;
                }
                if (number < 0)
                    number = colours_.add(colour);
                index[x] = static_cast<std::uint8_t>(number);
            }
        }
        if (rgb_.empty())
            return;
        const std::size_t stride = std::size_t(width_) * 3;
        for (int y = r.top; y < r.top + r.height; ++y)
            std::memcpy(&rgb_[y * stride + r.left * 3], rgb + y * stride + r.left * 3,
                        std::size_t(r.width) * 3);
    }

private:
    // From numbers to RGB, for a 257th colour.
    void widen()
    {
        rgb_.resize(indices_.size() * 3);
        for (std::size_t at = 0; at < indices_.size(); ++at) {
            const Colour colour = colours_.colours()[indices_[at]];
            rgb_[at * 3] = static_cast<unsigned char>(colour >> 16);
            rgb_[at * 3 + 1] = static_cast<unsigned char>(colour >> 8);
            rgb_[at * 3 + 2] = static_cast<unsigned char>(colour);
        }
        indices_ = std::vector<std::uint8_t>();
    }

    int width_ = 0;
    ColourIndex colours_;
    std::vector<std::uint8_t> indices_;
    std::vector<unsigned char> rgb_;
};

class GifEncoder final : public AnimationWriter::Encoder {
public:
    GifEncoder(int width, int height, std::FILE* out)
        : width_(width), height_(height), stride_(std::size_t(width) * 3)
    {
        sink_.out = out;
        int error = 0;
        gif_ = EGifOpen(&sink_, writeToSink, &error);
        if (gif_)
            EGifSetGifVersion(gif_, true);
        ok_ = gif_ != nullptr;
    }

    ~GifEncoder() override
    {
        if (gif_) {
            sink_.discard = true;
            int error = 0;
            EGifCloseFile(gif_, &error);
        }
    }

    bool ready() const override { return ok_; }

    bool add(const unsigned char* rgb, int durationMs) override
    {
        if (!ok_)
            return false;
        const int delay = std::max(1, (durationMs + 5) / 10);
        const std::vector<BlockPlan> blocks = planFrame(rgb);
        if (frames_ == 0)
            ok_ = startFile(blocks.front());
        for (std::size_t i = 0; ok_ && i < blocks.size(); ++i)
            ok_ = writeBlock(gif_, rgb, blocks[i], i + 1 == blocks.size() ? delay : 0);
        if (!ok_)
            return false;
        canvas_.copy(rgb, changed_);
        ++frames_;
        return true;
    }

    bool end() override
    {
        int error = 0;
        const bool closed = EGifCloseFile(gif_, &error) == GIF_OK;
        gif_ = nullptr;
        const bool flushed = std::fflush(sink_.out) == 0 && !std::ferror(sink_.out);
        return ok_ && closed && flushed && frames_ > 0;
    }

private:
    // The smallest rectangle holding every pixel that differs from the
    // canvas; the whole picture for the first frame; empty when none differs.
    Rect changedRect(const unsigned char* rgb) const
    {
        if (frames_ == 0)
            return {0, 0, width_, height_};
        int top = 0, bottom = height_;
        while (top < height_ && canvas_.sameRow(top, rgb + top * stride_))
            ++top;
        if (top == height_)
            return {};
        while (canvas_.sameRow(bottom - 1, rgb + (bottom - 1) * stride_))
            --bottom;
        int left = width_, right = 0;
        for (int y = top; y < bottom; ++y) {
            const unsigned char* row = rgb + y * stride_;
            int x = 0;
            while (x < left && canvas_.same(x, y, row + x * 3))
                ++x;
            left = std::min(left, x);
            int end = width_;
            while (end > right && canvas_.same(end - 1, y, row + (end - 1) * 3))
                --end;
            right = std::max(right, end);
        }
        return {left, top, right - left, bottom - top};
    }

    // The image blocks that paint the frame exactly.
    std::vector<BlockPlan> planFrame(const unsigned char* rgb)
    {
        Rect rect = changedRect(rgb);
        // An unchanged frame still needs a block for its delay: one pixel.
        if (rect.width == 0)
            rect = {0, 0, 1, 1};
        changed_ = rect;
        const bool previous = frames_ > 0;

        // The rectangle's colours (while there are few enough for one
        // opaque block) and the colours of the pixels that changed.
        ColourIndex all;
        ColourIndex painted;
        bool allFit = true;
        for (int y = rect.top; y < rect.top + rect.height; ++y)
            for (int x = rect.left; x < rect.left + rect.width; ++x) {
                const unsigned char* pixel = rgb + y * stride_ + x * 3;
                const Colour colour = colourAt(pixel);
                if (allFit) {
                    all.add(colour);
                    allFit = all.size() <= maxGifColours;
                }
                if (!previous || !canvas_.same(x, y, pixel))
                    painted.add(colour);
            }

        BlockPlan opaque{rect, all.colours(), false, false};
        BlockPlan masked{rect, painted.colours(), true, true};
        const bool maskedFits = previous && painted.size() <= maxPaintedColours;
        if (allFit && maskedFits) {
            if (frames_ == 0)
                return {opaque};
            return {blockSize(rgb, masked) < blockSize(rgb, opaque) ? masked : opaque};
        }
        if (allFit)
            return {opaque};
        if (maskedFits)
            return {masked};

        // Too many colours for one block: a layer for each run of
        // maxPaintedColours of them, in the order they appeared, each in the
        // rectangle of its own pixels.
        const std::size_t layers = (painted.size() + maxPaintedColours - 1) / maxPaintedColours;
        std::vector<BlockPlan> blocks(layers);
        std::vector<int> left(layers, width_), top(layers, height_), right(layers, 0), bottom(layers, 0);
        for (int y = rect.top; y < rect.top + rect.height; ++y)
            for (int x = rect.left; x < rect.left + rect.width; ++x) {
                const unsigned char* pixel = rgb + y * stride_ + x * 3;
                if (previous && canvas_.same(x, y, pixel))
                    continue;
                const std::size_t layer = std::size_t(painted.find(colourAt(pixel))) / maxPaintedColours;
                left[layer] = std::min(left[layer], x);
                right[layer] = std::max(right[layer], x + 1);
                top[layer] = std::min(top[layer], y);
                bottom[layer] = y + 1;
            }
        const std::vector<Colour>& colours = painted.colours();
        for (std::size_t i = 0; i < layers; ++i) {
            BlockPlan& block = blocks[i];
            block.rect = {left[i], top[i], right[i] - left[i], bottom[i] - top[i]};
            const std::size_t first = i * maxPaintedColours;
            block.colours.assign(colours.begin() + first,
                                 colours.begin() + std::min(colours.size(), first + maxPaintedColours));
            block.transparent = true;
            block.maskUnchanged = previous;
        }
        return blocks;
    }

    // The global table: the first block's colours and an entry for
    // transparency where there is room. Its spare entries take the
    // palette's colours (common/palette.h), so that the later frames of a
    // curve coloured by position need no table of their own; where the first
    // block shows such a curve, the table grows to 256 for them.
    bool startFile(const BlockPlan& first)
    {
        globalTransparent_ = first.colours.size() < maxGifColours;
        std::size_t entries = 2;
        while (entries < first.colours.size() + (globalTransparent_ ? 1 : 0))
            entries *= 2;
        ColourIndex palette;
        for (int step = 0; step < paletteSteps; ++step) {
            const PaletteColour c = paletteColour(step);
            palette.add(Colour{c.r} << 16 | Colour{c.g} << 8 | c.b);
        }
        const auto inPalette = [&palette](Colour colour) { return palette.find(colour) >= 0; };
        if (std::count_if(first.colours.begin(), first.colours.end(), inPalette) >= 3)
            entries = maxGifColours;
        for (Colour colour : first.colours)
            global_.add(colour);
        for (Colour colour : palette.colours())
            if (global_.size() + (globalTransparent_ ? 1 : 0) < entries)
                global_.add(colour);
        globalTable_ = makeTable(global_.colours(), globalTransparent_);
        canvas_.reset(width_, height_);
        if (!globalTable_ ||
            EGifPutScreenDesc(gif_, width_, height_, 8, 0, globalTable_.get()) != GIF_OK)
            return false;
        // Loop forever: the application extension browsers read.
        static const GifByteType netscape[] = "NETSCAPE2.0";
        static const GifByteType loop[] = {1, 0, 0};
        return EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
               EGifPutExtensionBlock(gif_, 11, netscape) == GIF_OK &&
               EGifPutExtensionBlock(gif_, 3, loop) == GIF_OK &&
               EGifPutExtensionTrailer(gif_) == GIF_OK;
    }

    bool inGlobalTable(const BlockPlan& block) const
    {
        if (!globalTable_ || (block.transparent && !globalTransparent_))
            return false;
        return std::all_of(block.colours.begin(), block.colours.end(),
                           [this](Colour colour) { return global_.find(colour) >= 0; });
    }

    // Writes the block's control extension, descriptor and rows to `gif`.
    bool writeBlock(GifFileType* gif, const unsigned char* rgb, const BlockPlan& block, int delay)
    {
        ColourIndex local;
        ColourMap table;
        const ColourIndex* index = &global_;
        int transparentIndex = static_cast<int>(global_.size());
        if (!inGlobalTable(block)) {
            for (Colour colour : block.colours)
                local.add(colour);
            table = makeTable(block.colours, block.transparent);
            if (!table)
                return false;
            index = &local;
            transparentIndex = static_cast<int>(local.size());
        }

        GraphicsControlBlock control{};
        control.DisposalMode = DISPOSE_DO_NOT;
        control.UserInputFlag = false;
        control.DelayTime = delay;
        control.TransparentColor = block.transparent ? transparentIndex : NO_TRANSPARENT_COLOR;
        GifByteType extension[4];
        const std::size_t length = EGifGCBToExtension(&control, extension);
        const Rect& r = block.rect;
        // giflib drops the last block's own table without freeing it when the
        // next has none: free it here.
        if (!table && gif->Image.ColorMap) {
            GifFreeMapObject(gif->Image.ColorMap);
            gif->Image.ColorMap = nullptr;
        }
        if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension) != GIF_OK ||
            EGifPutImageDesc(gif, r.left, r.top, r.width, r.height, false, table.get()) != GIF_OK)
            return false;

        row_.resize(std::size_t(r.width));
        const bool masked = block.maskUnchanged;
        for (int y = r.top; y < r.top + r.height; ++y) {
            const unsigned char* pixel = rgb + y * stride_ + r.left * 3;
            for (int x = 0; x < r.width; ++x, pixel += 3) {
                int entry = -1;
                if (!masked || !canvas_.same(r.left + x, y, pixel))
                    entry = index->find(colourAt(pixel));
                // Another layer's colour, or unchanged: transparent.
                row_[std::size_t(x)] = static_cast<GifPixelType>(entry < 0 ? transparentIndex : entry);
            }
            if (EGifPutLine(gif, row_.data(), r.width) != GIF_OK)
                return false;
        }
        return true;
    }

    // The bytes the block would take, written to nowhere.
    long long blockSize(const unsigned char* rgb, const BlockPlan& block)
    {
        long long bytes = 0;
        int error = 0;
        GifFileType* counter = EGifOpen(&bytes, countBytes, &error);
        if (!counter)
            return 0;
        // The real file's global table: only frames after the first are measured.
        EGifPutScreenDesc(counter, width_, height_, 8, 0, globalTable_.get());
        writeBlock(counter, rgb, block, 1);
        EGifCloseFile(counter, &error);
        return bytes;
    }

    int width_, height_;
    std::size_t stride_;
    Sink sink_;
    GifFileType* gif_ = nullptr;
    bool ok_ = false;
    int frames_ = 0;
    Canvas canvas_;
    Rect changed_;
    ColourIndex global_;
    ColourMap globalTable_;
    bool globalTransparent_ = false;
    std::vector<GifPixelType> row_;
};

}  // namespace

bool beginAnimation(AnimationWriter& writer, AnimationFormat format, int width, int height,
                    std::FILE* out)
{
    writer.encoder.reset();
    if (!out || width < 1 || height < 1)
        return false;
    if (format == AnimationFormat::gif) {
        if (width > 65535 || height > 65535)
            return false;
        writer.encoder = std::make_unique<GifEncoder>(width, height, out);
    } else {
        if (width > largestWebpSide || height > largestWebpSide)
            return false;
        writer.encoder = makeWebpEncoder(width, height, out);
        if (!writer.encoder)
            return false;
    }
    if (!writer.encoder->ready())
        writer.encoder.reset();
    return writer.encoder != nullptr;
}

bool addFrame(AnimationWriter& writer, const unsigned char* rgb, int durationMs)
{
    return writer.encoder && rgb && durationMs >= 1 && writer.encoder->add(rgb, durationMs);
}

bool endAnimation(AnimationWriter& writer)
{
    if (!writer.encoder)
        return false;
    const bool ended = writer.encoder->end();
    writer.encoder.reset();
    return ended;
}
