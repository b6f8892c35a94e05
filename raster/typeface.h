// Text in the programs' own typeface, DejaVu Sans, which they carry inside
// them: lines of UTF-8 laid out and smoothed by stb_truetype on an opaque
// panel, with the same bytes on every platform (no font of the system's is
// asked). Pure arithmetic, no OpenGL.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

struct TextColour {
    unsigned char red;
    unsigned char green;
    unsigned char blue;
};

// Opaque RGB, 3 bytes a pixel, rows packed without padding and the bottom
// row first: what glDrawPixels(width, height, GL_RGB, GL_UNSIGNED_BYTE, ...)
// reads with GL_UNPACK_ALIGNMENT 1.
struct TextPanel {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;
};

struct TextStyle {
    int pixelSize;  // the em's height in pixels (below 1 counts as 1)
    int padding;    // background pixels on every side (below 0 counts as 0)
    TextColour background;
    TextColour text;
};

// The text size for a window: 1/30 of its shorter side, rounded, never
// under 15 pixels.
int textPixelSize(int windowWidth, int windowHeight);

// The code points of UTF-8 text. Each maximal piece that is not UTF-8 (a
// stray byte, a cut or overlong sequence, a surrogate, anything past
// U+10FFFF) becomes one U+FFFD, as Unicode recommends, and the text goes on.
std::u32string decodeUtf8(const std::string& text);

// A typeface and the glyph bitmaps it has drawn, by code point and pixel
// size, so that the same lines drawn each frame cost only their copying.
// Not for use from two threads at once.
class Typeface {
public:
    // The font file's bytes, which must outlive the typeface.
    Typeface(const unsigned char* data, std::size_t size);
    ~Typeface();
    Typeface(const Typeface&) = delete;
    Typeface& operator=(const Typeface&) = delete;

    // The distance between baselines: the font's ascent - descent + line
    // gap at this size, rounded.
    int lineHeight(int pixelSize) const;
    // The font's ascent at this size, rounded: where a first line's baseline
    // stands below the top of its lines.
    int ascent(int pixelSize) const;
    // How far a line advances, kerning included, in pixels.
    int lineWidth(const std::string& line, int pixelSize);
    // The lines top down, left aligned, each `lineHeight` below the one
    // before; the panel holds them from the first one's ascent to the last
    // one's descent (and any ink beyond), plus the padding. A tab starts the
    // next column, which stands an em past the widest cell of the column
    // before in any line. A code point the font has no glyph for shows as
    // the font's missing-glyph box.
    TextPanel panel(const std::vector<std::string>& lines, const TextStyle& style);

    std::size_t cachedGlyphs() const;

private:
    struct Font;
    std::unique_ptr<Font> font;
};

// DejaVu Sans, the one typeface of the programs.
Typeface& dejaVuSans();
