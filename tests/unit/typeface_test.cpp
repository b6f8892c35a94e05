// The programs' typeface: panels that fit their text, Serbian Latin letters
// with their marks drawn, padding left as background, only blends of the two
// colours, the size rule, UTF-8 that is not valid, and the exact bytes of a
// few panels (which the browser's build gives too).
#include "raster/typeface.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const TextColour kWhite{255, 255, 255};
const TextColour kDarkRed{128, 0, 0};

TextPanel draw(const std::vector<std::string>& lines, int size = 20, int padding = 3,
               TextColour background = kWhite, TextColour text = kDarkRed)
{
    return dejaVuSans().panel(lines, {size, padding, background, text});
}

// The pixel at (x, y), y from the panel's top.
const unsigned char* pixel(const TextPanel& panel, int x, int y)
{
    return &panel.rgb[(static_cast<std::size_t>(panel.height - 1 - y) * panel.width + x) * 3];
}

bool isColour(const unsigned char* p, TextColour c)
{
    return p[0] == c.red && p[1] == c.green && p[2] == c.blue;
}

int inkPixels(const TextPanel& panel, TextColour background = kWhite)
{
    int count = 0;
    for (int y = 0; y < panel.height; ++y)
        for (int x = 0; x < panel.width; ++x)
            count += !isColour(pixel(panel, x, y), background);
    return count;
}

std::uint64_t fnv1a(const std::vector<unsigned char>& bytes)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char b : bytes) {
        hash ^= b;
        hash *= 1099511628211ull;
    }
    return hash;
}

// ASCII, each Serbian Latin letter, an empty line, several lines.
const std::vector<std::vector<std::string>> kTexts = {
    {"flakeview"}, {"nivoa 4"}, {"Izlaz: Esc"}, {"č"}, {"ć"}, {"đ"}, {"š"}, {"ž"}, {"Č"},
    {"Ć"}, {"Đ"}, {"Š"}, {"Ž"}, {""}, {"Brojevi", "", "dužina duži", "Đurđevdan ĆŠŽ"},
};

TEST(TypefaceTest, TheSizeIsAThirtiethOfTheShorterSideAndNeverUnder15)
{
    struct Case {
        int width, height, size;
    };
    const Case cases[] = {
        {900, 900, 30}, {700, 700, 23}, {1920, 1080, 36}, {1080, 1920, 36}, {464, 900, 15},
        {465, 900, 16},  // 15.5 rounds up
        {300, 200, 15}, {0, 0, 15}, {-40, 800, 15}, {6000, 3000, 100},
    };
    for (const Case& c : cases)
        EXPECT_EQ(textPixelSize(c.width, c.height), c.size) << c.width << " x " << c.height;
}

TEST(TypefaceTest, ThePanelGrowsWithItsText)
{
    struct Case {
        std::vector<std::string> smaller, larger;
        bool wider, taller;
    };
    const Case cases[] = {
        {{"nivo"}, {"nivoa"}, true, false},
        {{"nivoa"}, {"nivoa", "nivoa"}, false, true},
        {{"a"}, {"a", ""}, false, true},  // an empty line takes its height
        {{}, {""}, false, true},
        {{"i"}, {"W"}, true, false},
        {{"Izlaz"}, {"Izlaz: Esc"}, true, false},
    };
    for (const Case& c : cases) {
        const TextPanel small = draw(c.smaller);
        const TextPanel large = draw(c.larger);
        if (c.wider) {
            EXPECT_GT(large.width, small.width) << c.larger.front();
        }
        if (c.taller) {
            EXPECT_GT(large.height, small.height) << c.larger.size();
        }
    }
    // Text whose ink stays within the font's ascent and descent: exactly its
    // lines and the padding.
    const int step = dejaVuSans().lineHeight(20);
    EXPECT_EQ(step, 23);  // (1901 + 483 + 0) / 2048 em, rounded
    for (int lines = 0; lines < 4; ++lines) {
        const TextPanel panel = draw(std::vector<std::string>(lines, "Agy"), 20, 5);
        // The first line's ascent (19) to the last one's descent (5).
        EXPECT_EQ(panel.height, lines ? (lines - 1) * step + 19 + 5 + 10 : 10);
        EXPECT_EQ(panel.width, lines ? dejaVuSans().lineWidth("Agy", 20) + 10 : 10);
        EXPECT_EQ(panel.rgb.size(), static_cast<std::size_t>(panel.width) * panel.height * 3);
    }
}

// A tab starts the next column where it starts in every line: an em past
// the widest cell before it. The help's keys and words stand so.
TEST(TypefaceTest, TabsLineTheColumnsUp)
{
    Typeface& face = dejaVuSans();
    const int wide = face.lineWidth("razmak", 20);
    const TextPanel columns = draw({"A\tprati", "razmak\tzastani", "Tasteri bez kolona"}, 20, 0);
    // (A glyph's ink may reach a pixel or two past its advance.)
    EXPECT_NEAR(columns.width, std::max(wide + 20 + face.lineWidth("zastani", 20),
                                        face.lineWidth("Tasteri bez kolona", 20)), 2);
    // The second column's first letters, "p" and "z", each begin right at
    // the column: no ink before it in those rows but the first cells'.
    const int step = face.lineHeight(20);
    for (int line = 0; line < 2; ++line) {
        int firstInkPastKeys = columns.width;
        for (int y = line * step; y < (line + 1) * step && y < columns.height; ++y)
            for (int x = wide + 5; x < columns.width; ++x)
                if (pixel(columns, x, y)[1] != 255)
                    firstInkPastKeys = std::min(firstInkPastKeys, x);
        EXPECT_GE(firstInkPastKeys, wide + 20 - 1) << line;
        EXPECT_LE(firstInkPastKeys, wide + 20 + 3) << line;
    }
}

TEST(TypefaceTest, EachSerbianLetterHasItsMarkAndIsInTheFont)
{
    const std::string pairs[][2] = {{"c", "č"}, {"c", "ć"}, {"d", "đ"}, {"s", "š"}, {"z", "ž"},
                                    {"C", "Č"}, {"C", "Ć"}, {"D", "Đ"}, {"S", "Š"}, {"Z", "Ž"}};
    const TextPanel missing = draw({"\U0010FFFD"});
    for (const auto& pair : pairs) {
        const TextPanel base = draw({pair[0]});
        const TextPanel marked = draw({pair[1]});
        EXPECT_NE(marked.rgb, base.rgb) << pair[1];
        EXPECT_GT(inkPixels(marked), inkPixels(base)) << pair[1];
        EXPECT_NE(marked.rgb, missing.rgb) << pair[1];
    }
}

TEST(TypefaceTest, AMissingGlyphShowsAsTheFontsBox)
{
    const TextPanel missing = draw({"\U0010FFFD"});
    EXPECT_GT(inkPixels(missing), 20);
    EXPECT_EQ(draw({"\U000F0000"}).rgb, missing.rgb);
}

TEST(TypefaceTest, ThePaddingIsBackgroundAndTheTextIsInside)
{
    const int padding = 4;
    for (const auto& lines : kTexts) {
        const TextPanel panel = draw(lines, 17, padding);
        int border = 0;
        for (int y = 0; y < panel.height; ++y)
            for (int x = 0; x < panel.width; ++x) {
                const bool inside = x >= padding && x < panel.width - padding && y >= padding &&
                                    y < panel.height - padding;
                border += !inside && !isColour(pixel(panel, x, y), kWhite);
            }
        EXPECT_EQ(border, 0) << lines.front();
        if (!lines.front().empty()) {
            EXPECT_GT(inkPixels(panel), 0) << lines.front();
        }
    }
}

TEST(TypefaceTest, EveryPixelIsABlendOfTheTwoColours)
{
    const TextColour pairs[][2] = {{kWhite, kDarkRed}, {{10, 200, 30}, {250, 20, 100}}};
    for (const auto& colours : pairs) {
        const TextPanel panel = draw(kTexts.back(), 31, 2, colours[0], colours[1]);
        const int back[3] = {colours[0].red, colours[0].green, colours[0].blue};
        const int fore[3] = {colours[1].red, colours[1].green, colours[1].blue};
        int strays = 0;
        int solid = 0;
        for (int y = 0; y < panel.height; ++y)
            for (int x = 0; x < panel.width; ++x) {
                const unsigned char* p = pixel(panel, x, y);
                solid += isColour(p, colours[1]);
                // Some one coverage c in 0..255 gives all three channels, to
                // within their rounding.
                bool blend = false;
                for (int c = 0; c <= 255 && !blend; ++c) {
                    blend = true;
                    for (int k = 0; k < 3; ++k)
                        blend = blend && std::abs(p[k] * 255 - (back[k] * (255 - c) + fore[k] * c)) <= 255;
                }
                strays += !blend;
            }
        EXPECT_EQ(strays, 0);
        EXPECT_GT(solid, 50);  // stems at this size are fully covered
    }
}

TEST(TypefaceTest, TheBottomRowComesFirst)
{
    // A full stop sits on the baseline, an apostrophe near the top.
    const auto inkRows = [](const TextPanel& panel, bool firstHalf) {
        int count = 0;
        for (int row = 0; row < panel.height; ++row) {
            const bool inFirst = row < panel.height / 2;
            for (int x = 0; x < panel.width && inFirst == firstHalf; ++x)
                count += !isColour(&panel.rgb[(static_cast<std::size_t>(row) * panel.width + x) * 3], kWhite);
        }
        return count;
    };
    const TextPanel stop = draw({"."});
    const TextPanel apostrophe = draw({"'"});
    EXPECT_GT(inkRows(stop, true), 0);
    EXPECT_EQ(inkRows(stop, false), 0);
    EXPECT_EQ(inkRows(apostrophe, true), 0);
    EXPECT_GT(inkRows(apostrophe, false), 0);
}

TEST(TypefaceTest, TextThatIsNotUtf8BecomesReplacementCharacters)
{
    struct Case {
        std::string bytes;
        std::u32string points;
    };
    const Case cases[] = {
        {"čćđšž ČĆĐŠŽ", U"čćđšž ČĆĐŠŽ"},
        {"\xF0\x9F\x98\x80", U"\U0001F600"},
        {"a\x80" "b", U"a\uFFFDb"},
        {"\xC3", U"\uFFFD"},                        // cut at the end
        {"\xE2\x82" "a", U"\uFFFDa"},               // cut, one piece
        {"\xC0\xAF", U"\uFFFD\uFFFD"},              // overlong
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},    // a surrogate
        {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // past U+10FFFF
        {"\xFF\xFE", U"\uFFFD\uFFFD"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(decodeUtf8(c.bytes), c.points) << c.bytes;
    }
    EXPECT_EQ(draw({"\xC4\x8D\xC4"}).rgb, draw({"č\uFFFD"}).rgb);
}

TEST(TypefaceTest, GlyphsAreDrawnOnceASize)
{
    Typeface& face = dejaVuSans();
    const std::vector<std::string> lines = {"Ponovo: ĐŽ", "isti redovi"};
    const TextPanel first = face.panel(lines, {41, 2, kWhite, kDarkRed});
    const std::size_t cached = face.cachedGlyphs();
    const TextPanel again = face.panel(lines, {41, 2, kWhite, kDarkRed});
    EXPECT_EQ(face.cachedGlyphs(), cached);
    EXPECT_EQ(again.rgb, first.rgb);
    face.panel(lines, {42, 2, kWhite, kDarkRed});
    EXPECT_GT(face.cachedGlyphs(), cached);
}

// Any change in how text is rasterised shows here. The browser's build
// (WebAssembly) gives the same hashes.
TEST(TypefaceTest, FixedPanelsKeepTheirBytes)
{
    struct Case {
        std::vector<std::string> lines;
        int size;
        int width, height;
        std::uint64_t hash;
    };
    const Case cases[] = {
        {{"flakeview", "nivoa 4", "Izlaz: Esc"}, 15, 83, 64, 0x1c3e33315d2bb8deull},
        {{"Čačak, Ćićevac, Đakovo", "Šabac, Žabalj"}, 30, 371, 83, 0xd64a4953ea3ee04full},
        {{"čćđšž ČĆĐŠŽ"}, 23, 164, 40, 0x7f197f27d0a8baf7ull},
    };
    for (const Case& c : cases) {
        const TextPanel panel = draw(c.lines, c.size, 6);
        EXPECT_EQ(panel.width, c.width) << c.lines.front();
        EXPECT_EQ(panel.height, c.height) << c.lines.front();
        EXPECT_EQ(fnv1a(panel.rgb), c.hash) << c.lines.front() << " 0x" << std::hex << fnv1a(panel.rgb);
    }
}

} // namespace
