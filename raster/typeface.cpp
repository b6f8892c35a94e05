// stb_truetype's rasteriser computes in float. This file and the rasteriser
// are built with -ffp-contract=off (CMakeLists.txt), so that no compiler fuses
// a multiply and an add where another would not: x86-64 (SSE2) and wasm32
// then round every step the same IEEE way and give the same coverage. All
// placing and blending here is integer arithmetic.
#include "typeface.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <unordered_map>

// The font's bytes, from DejaVuSans.ttf by tools/embed_bytes.py.
extern const unsigned char dejaVuSansTtf[];
extern const unsigned long dejaVuSansTtf_size;

namespace {

constexpr char32_t kReplacement = 0xFFFD;
// Enough for every size a window asks for in a session; past it the cache
// starts again rather than grow without end while a window is resized.
constexpr std::size_t kMaxCachedGlyphs = 4096;

// a / b rounded to nearest, halves up, for b > 0 and any a.
long long roundedDivision(long long a, long long b)
{
    long long twice = 2 * a + b;
    long long q = twice / (2 * b);
    if (twice % (2 * b) < 0)
        --q;
    return q;
}

struct Glyph {
    int index = 0;
    int advance = 0;  // font units
    int x0 = 0;       // the bitmap's offset from the pen, pixels, y down
    int y0 = 0;
    int width = 0;
    int height = 0;
    std::vector<unsigned char> coverage;
};

} // namespace

std::u32string decodeUtf8(const std::string& text)
{
    std::u32string out;
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        }
        int more = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        char32_t value = 0;
        if (lead >= 0xC2 && lead <= 0xDF) {
            more = 1;
            value = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            more = 2;
            value = lead & 0x0F;
            if (lead == 0xE0)
                low = 0xA0;  // no overlong forms
            if (lead == 0xED)
                high = 0x9F;  // no surrogates
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            more = 3;
            value = lead & 0x07;
            if (lead == 0xF0)
                low = 0x90;
            if (lead == 0xF4)
                high = 0x8F;  // nothing past U+10FFFF
        } else {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        std::size_t k = 1;
        for (; k <= static_cast<std::size_t>(more); ++k) {
            if (i + k >= n)
                break;
            const unsigned char next = static_cast<unsigned char>(text[i + k]);
            if (next < low || next > high)
                break;
            value = (value << 6) | (next & 0x3F);
            low = 0x80;
            high = 0xBF;
        }
        if (k <= static_cast<std::size_t>(more)) {
            out.push_back(kReplacement);
            i += k;  // the valid start is one piece; what broke it starts anew
        } else {
            out.push_back(value);
            i += k;
        }
    }
    return out;
}

int textPixelSize(int windowWidth, int windowHeight)
{
    const int shorter = std::min(windowWidth, windowHeight);
    const long long size = shorter > 0 ? roundedDivision(shorter, 30) : 0;
    return static_cast<int>(std::max<long long>(15, size));
}

struct Typeface::Font {
    stbtt_fontinfo info{};
    int unitsPerEm = 0;
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
    std::unordered_map<std::uint64_t, Glyph> glyphs;
    std::unordered_map<std::uint64_t, int> kerning;  // by pair of glyphs, font units

    // The font's kerning tables take a search a pair: each pair once.
    int kern(int first, int second)
    {
        const std::uint64_t key = (static_cast<std::uint64_t>(first) << 32) |
                                  static_cast<std::uint32_t>(second);
        auto found = kerning.find(key);
        if (found == kerning.end())
            found = kerning.emplace(key, stbtt_GetGlyphKernAdvance(&info, first, second)).first;
        return found->second;
    }

    // Between layouts only: the glyphs a layout places stay where they are.
    void trim()
    {
        if (glyphs.size() >= kMaxCachedGlyphs)
            glyphs.clear();
        if (kerning.size() >= kMaxCachedGlyphs)
            kerning.clear();
    }

    int pixels(long long units, int pixelSize) const
    {
        return static_cast<int>(roundedDivision(units * pixelSize, unitsPerEm));
    }

    const Glyph& glyph(char32_t codePoint, int pixelSize)
    {
        const std::uint64_t key = (static_cast<std::uint64_t>(pixelSize) << 32) | codePoint;
        auto found = glyphs.find(key);
        if (found != glyphs.end())
            return found->second;
        Glyph g;
        // 0, the missing-glyph box, where the font has none.
        g.index = stbtt_FindGlyphIndex(&info, static_cast<int>(codePoint));
        int bearing = 0;
        stbtt_GetGlyphHMetrics(&info, g.index, &g.advance, &bearing);
        const float scale = stbtt_ScaleForMappingEmToPixels(&info, static_cast<float>(pixelSize));
        int x1 = 0;
        int y1 = 0;
        stbtt_GetGlyphBitmapBox(&info, g.index, scale, scale, &g.x0, &g.y0, &x1, &y1);
        g.width = std::max(0, x1 - g.x0);
        g.height = std::max(0, y1 - g.y0);
        g.coverage.assign(static_cast<std::size_t>(g.width) * g.height, 0);
        if (g.width > 0 && g.height > 0)
            stbtt_MakeGlyphBitmap(&info, g.coverage.data(), g.width, g.height, g.width, scale,
                                  scale, g.index);
        return glyphs.emplace(key, std::move(g)).first->second;
    }
};

Typeface::Typeface(const unsigned char* data, std::size_t size) : font(new Font)
{
    if (size < 12 || !stbtt_InitFont(&font->info, data, stbtt_GetFontOffsetForIndex(data, 0)))
        throw std::runtime_error("not a TrueType font");
    const unsigned char* head = data + font->info.head;
    font->unitsPerEm = (head[18] << 8) | head[19];
    if (font->unitsPerEm <= 0)
        throw std::runtime_error("a font without units per em");
    stbtt_GetFontVMetrics(&font->info, &font->ascent, &font->descent, &font->lineGap);
}

Typeface::~Typeface() = default;

int Typeface::ascent(int pixelSize) const
{
    return font->pixels(font->ascent, std::max(1, pixelSize));
}

int Typeface::lineHeight(int pixelSize) const
{
    return font->pixels(font->ascent - font->descent + font->lineGap, std::max(1, pixelSize));
}

namespace {

// One glyph placed: where its bitmap's top left lands, in pixels from the
// first line's top left at the pen's start.
struct Placed {
    const Glyph* glyph;
    int x;
    int y;
};

} // namespace

int Typeface::lineWidth(const std::string& line, int pixelSize)
{
    pixelSize = std::max(1, pixelSize);
    font->trim();
    long long pen = 0;
    int previous = -1;
    for (char32_t c : decodeUtf8(line)) {
        const Glyph& g = font->glyph(c, pixelSize);
        if (previous >= 0)
            pen += font->kern(previous, g.index);
        pen += g.advance;
        previous = g.index;
    }
    return font->pixels(pen, pixelSize);
}

TextPanel Typeface::panel(const std::vector<std::string>& lines, const TextStyle& style)
{
    const int size = std::max(1, style.pixelSize);
    const int padding = std::max(0, style.padding);
    const int step = lineHeight(size);
    const int baseline = font->pixels(font->ascent, size);
    font->trim();

    // The box the lines' metrics take, widened to any ink beyond it, so
    // that no glyph is cut and the padding stays background.
    int left = 0;
    int top = 0;
    int right = 0;
    // The last line down to the font's descent, whole pixels, so that
    // descenders need no row beyond it.
    const int descent = static_cast<int>(
        (static_cast<long long>(-font->descent) * size + font->unitsPerEm - 1) / font->unitsPerEm);
    int bottom = lines.empty() ? 0 : step * static_cast<int>(lines.size() - 1) + baseline + descent;
    std::vector<Placed> placed;
    // Columns: a tab moves on to where the next column starts in every
    // line, an em past the widest cell of the column before.
    std::vector<std::vector<std::string>> cells(lines.size());
    std::vector<int> columnStart = {0};
    for (std::size_t row = 0; row < lines.size(); ++row) {
        std::size_t from = 0;
        for (;;) {
            const std::size_t tab = lines[row].find('\t', from);
            cells[row].push_back(lines[row].substr(from, tab - from));
            if (tab == std::string::npos)
                break;
            from = tab + 1;
        }
    }
    for (std::size_t column = 1;; ++column) {
        int widest = -1;
        for (const std::vector<std::string>& line : cells)
            if (line.size() > column)
                widest = std::max(widest, lineWidth(line[column - 1], size));
        if (widest < 0)
            break;
        columnStart.push_back(columnStart.back() + widest + size);
    }
    for (std::size_t row = 0; row < lines.size(); ++row) {
        const int y = static_cast<int>(row) * step + baseline;
        for (std::size_t column = 0; column < cells[row].size(); ++column) {
            long long pen = 0;
            int previous = -1;
            const int start = columnStart[column];
            for (char32_t c : decodeUtf8(cells[row][column])) {
                const Glyph& g = font->glyph(c, size);
                if (previous >= 0)
                    pen += font->kern(previous, g.index);
                previous = g.index;
                const int x = start + font->pixels(pen, size);
                pen += g.advance;
                if (g.width > 0 && g.height > 0) {
                    placed.push_back({&g, x + g.x0, y + g.y0});
                    left = std::min(left, x + g.x0);
                    top = std::min(top, y + g.y0);
                    right = std::max(right, x + g.x0 + g.width);
                    bottom = std::max(bottom, y + g.y0 + g.height);
                }
            }
            right = std::max(right, start + font->pixels(pen, size));
        }
    }

    TextPanel panel;
    panel.width = right - left + 2 * padding;
    panel.height = bottom - top + 2 * padding;
    const std::size_t width = static_cast<std::size_t>(panel.width);
    const std::size_t height = static_cast<std::size_t>(panel.height);

    // Coverage first, added where glyphs overlap, then one blend a pixel:
    // every pixel is a mix of the two colours and nothing else.
    std::vector<unsigned char> coverage(width * height, 0);
    for (const Placed& p : placed) {
        const Glyph& g = *p.glyph;
        const int x0 = p.x - left + padding;
        const int y0 = p.y - top + padding;
        for (int gy = 0; gy < g.height; ++gy) {
            unsigned char* out = &coverage[static_cast<std::size_t>(y0 + gy) * width + x0];
            const unsigned char* in = &g.coverage[static_cast<std::size_t>(gy) * g.width];
            for (int gx = 0; gx < g.width; ++gx)
                out[gx] = static_cast<unsigned char>(std::min(255, out[gx] + in[gx]));
        }
    }

    // The blend of each coverage, a table a channel.
    const unsigned char back[3] = {style.background.red, style.background.green,
                                   style.background.blue};
    const unsigned char fore[3] = {style.text.red, style.text.green, style.text.blue};
    unsigned char blend[256][3];
    for (int c = 0; c < 256; ++c)
        for (int channel = 0; channel < 3; ++channel)
            blend[c][channel] = static_cast<unsigned char>(
                (back[channel] * (255 - c) + fore[channel] * c + 127) / 255);
    panel.rgb.resize(width * height * 3);
    for (std::size_t y = 0; y < height; ++y) {
        const unsigned char* in = &coverage[(height - 1 - y) * width];  // bottom row first
        unsigned char* out = &panel.rgb[y * width * 3];
        for (std::size_t x = 0; x < width; ++x, out += 3) {
            const unsigned char* mix = blend[in[x]];
            out[0] = mix[0];
            out[1] = mix[1];
            out[2] = mix[2];
        }
    }
    return panel;
}

std::size_t Typeface::cachedGlyphs() const
{
    return font->glyphs.size();
}

Typeface& dejaVuSans()
{
    static Typeface typeface(dejaVuSansTtf, dejaVuSansTtf_size);
    return typeface;
}
