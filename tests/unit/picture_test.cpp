// The export options and the picture files, without a window: the options'
// table, the SVG's numbers and path pieces, and the safe replace with file
// operations that fail on purpose.
#include "common/command_line.h"
#include "common/palette.h"
#include "common/picture.h"
#include "stream_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

// One command line and its expected outcome. For a refused line only the error text is compared,
// so the empty names and the size 0 in those rows are fillers.
struct OptionCase {
    std::vector<std::string> arguments;  // after the program's name
    bool accepted;
    std::string png, svg;
    int size;
    std::string error;
};

// Reads the export options from `arguments` (after the program's name) the
// way a program does, with a window of 900; what went to the error stream
// goes to `error`.
bool readOptions(const std::vector<std::string>& arguments, ExportRequest& request,
                 std::string& error)
{
    // The pointers borrow the strings' own storage, so `arguments` has to outlive the call; it
    // does, being the caller's vector.
    std::vector<char*> argv{const_cast<char*>("viewer")};
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    // Ends the list with a null pointer as main's argv does. The count passed below is size() - 1,
    // which leaves this entry out.
    argv.push_back(nullptr);
    StreamFixture streams("");
    const bool accepted = readExportRequest(static_cast<int>(argv.size() - 1), argv.data(),
                                            "viewer", 900, request, streams.err());
    // Copied out before the fixture goes out of scope; on success the tables expect this to be
    // empty.
    error = streams.writtenToError();
    return accepted;
}

// Joins the arguments into the trace text that tells which row of a table failed.
std::string shownArguments(const std::vector<std::string>& arguments)
{
    std::string shown;
    for (const std::string& a : arguments)
        shown += a + " ";
    return shown;
}

TEST(ExportOptions, AreReadOrRefusedWithOneLine)
{
    // The offending text is appended in quotes, so the value '15' gives "..., a ne '15'" and a
    // line end.
    const std::string size = "viewer: --size mora biti ceo broj od 16 do 8192, a ne ";
    const std::string unknown = "viewer: nepoznata opcija ";
    const std::string help = " (opcije navodi viewer --help)\n";
    // The rows pin the less obvious choices: the last of two --png wins, "0100" is decimal 100 and
    // not octal, and a number too long for 64 bits is refused rather than wrapped. An unknown
    // option after "--" passes, while "---" is itself refused.
    const OptionCase cases[] = {
        {{}, true, "", "", 900, ""},
        {{"-display", ":1"}, true, "", "", 900, ""},
        {{"--png", "a.png"}, true, "a.png", "", 900, ""},
        {{"--svg=b.svg", "--png=a.png", "--size", "16"}, true, "a.png", "b.svg", 16, ""},
        {{"--png", "x", "--png", "y", "--size=8192"}, true, "y", "", 8192, ""},
        {{"--png", "--svg"}, true, "--svg", "", 900, ""},  // a value is taken as given
        {{"-png", "b", "--", "-display", "--x"}, true, "", "", 900, ""},  // the toolkit's
        {{"--help", "--version"}, true, "", "", 900, ""},  // answered before this
        {{"--pngs", "a"}, false, "", "", 0, unknown + "'--pngs'" + help},
        {{"--png", "a.png", "--sise", "500"}, false, "", "", 0, unknown + "'--sise'" + help},
        {{"--Png=a"}, false, "", "", 0, unknown + "'--Png=a'" + help},
        {{"-display", ":1", "---"}, false, "", "", 0, unknown + "'---'" + help},
        {{"--png"}, false, "", "", 0, "viewer: opciji --png nedostaje vrednost\n"},
        {{"--svg="}, false, "", "", 0, "viewer: opciji --svg nedostaje vrednost\n"},
        {{"--svg", "a", "--size"}, false, "", "", 0, "viewer: opciji --size nedostaje vrednost\n"},
        {{"--svg", "a", "--size", "15"}, false, "", "", 0, size + "'15'\n"},
        {{"--svg", "a", "--size", "8193"}, false, "", "", 0, size + "'8193'\n"},
        {{"--svg", "a", "--size", "+100"}, false, "", "", 0, size + "'+100'\n"},
        {{"--svg", "a", "--size", "0100"}, true, "", "a", 100, ""},
        {{"--svg", "a", "--size", "100000000000000000064"}, false, "", "", 0,
         size + "'100000000000000000064'\n"},
        {{"--size", "100"}, false, "", "", 0, "viewer: --size vazi samo uz --png ili --svg\n"},
    };
    for (const OptionCase& c : cases) {
        SCOPED_TRACE(shownArguments(c.arguments));
        // Made anew for each row, so no name or size carries over from the row before.
        ExportRequest request;
        std::string error;
        EXPECT_EQ(readOptions(c.arguments, request, error), c.accepted);
        EXPECT_EQ(error, c.error);
        // What a refused request holds is left open here; callers should not read it.
        if (c.accepted) {
            EXPECT_EQ(request.png, c.png);
            EXPECT_EQ(request.svg, c.svg);
            EXPECT_EQ(request.size, c.size);
        }
    }
}

// --scale K: a decimal number from 1 to 8, for the PNG, whose side is then
// round(size x K) device pixels, 8192 at most.
TEST(ExportOptions, ScaleIsADecimalFromOneToEightForThePng)
{
    // A scale of 0 can stand for refusal because the accepted range starts at 1.
    struct ScaleCase {
        std::vector<std::string> arguments;
        double scale;    // 0: refused
        int deviceSide;
        std::string error;
    };
    const std::string bad = "viewer: --scale mora biti decimalni broj od 1 do 8, a ne ";
    // The limit applies to the rounded product: 4096 x 2.0002 = 8192.8192 rounds to 8193, one too
    // many, while 1024 x 8 = 8192 just fits. The text 1.0000000000000001 is read as the double
    // 1.0, so it counts as in range.
    const ScaleCase cases[] = {
        {{"--png", "a", "--scale", "2"}, 2.0, 1800, ""},
        {{"--png", "a", "--scale=1.5", "--size", "372"}, 1.5, 558, ""},
        {{"--png", "a", "--scale", "2.625", "--size", "372"}, 2.625, 977, ""},  // 976.5 up
        {{"--png", "a", "--svg", "b", "--scale", "3"}, 3.0, 2700, ""},
        {{"--png", "a", "--scale", "1"}, 1.0, 900, ""},
        {{"--png", "a", "--scale", "8", "--size", "1024"}, 8.0, 8192, ""},
        {{"--png", "a", "--scale", "1.0000000000000001"}, 1.0, 900, ""},
        {{"--png", "a"}, 1.0, 900, ""},
        {{"--png", "a", "--scale", "0.5"}, 0, 0, bad + "'0.5'\n"},
        {{"--png", "a", "--scale", "8.01"}, 0, 0, bad + "'8.01'\n"},
        {{"--png", "a", "--scale", "2,5"}, 0, 0, bad + "'2,5'\n"},
        {{"--png", "a", "--scale", "1e0"}, 0, 0, bad + "'1e0'\n"},
        {{"--png", "a", "--scale", "+2"}, 0, 0, bad + "'+2'\n"},
        {{"--png", "a", "--scale", ".5"}, 0, 0, bad + "'.5'\n"},
        {{"--png", "a", "--scale", "2."}, 0, 0, bad + "'2.'\n"},
        {{"--png", "a", "--scale", "nan"}, 0, 0, bad + "'nan'\n"},
        {{"--png", "a", "--scale"}, 0, 0, "viewer: opciji --scale nedostaje vrednost\n"},
        {{"--svg", "b", "--scale", "2"}, 0, 0, "viewer: --scale vazi samo uz --png\n"},
        {{"--scale", "2"}, 0, 0, "viewer: --scale vazi samo uz --png\n"},
        {{"--png", "a", "--size", "8192", "--scale", "2"}, 0, 0,
         "viewer: --size 8192 uz --scale 2 daje sliku od 16384 piksela, a najvise je 8192\n"},
        {{"--png", "a", "--size", "4096", "--scale", "2.0002"}, 0, 0,
         "viewer: --size 4096 uz --scale 2.0002 daje sliku od 8193 piksela, a najvise je 8192\n"},
    };
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(shownArguments(c.arguments));
        ExportRequest request;
        std::string error;
        EXPECT_EQ(readOptions(c.arguments, request, error), c.scale != 0);
        EXPECT_EQ(error, c.error);
        if (c.scale != 0) {
            EXPECT_EQ(request.scale, c.scale);
            EXPECT_EQ(request.deviceSide(), c.deviceSide);
        }
    }
}

// A 100-pixel picture whose matrices are the identity: drawing units -1..1.
Picture plainPicture()
{
    // With identity matrices and 100 pixels, x lands at (x + 1) * 50 and y at (1 - y) * 50, since
    // pixel rows count downwards. The expected coordinates in the tests below come from these two
    // formulas.
    Picture picture;
    picture.size = 100;
    identityMatrix(picture.projection);
    identityMatrix(picture.modelview);
    identityMatrix(picture.labelProjection);
    return picture;
}

// Writes the picture to an unnamed temporary file and returns its text; the file disappears when
// it is closed.
std::string svgOf(const Picture& picture)
{
    std::FILE* out = std::tmpfile();
    EXPECT_TRUE(writeSvg(picture, out));
    // Needed between writing and reading the same stream: it flushes the output and goes back to
    // the first byte.
    std::rewind(out);
    std::string text;
    char buffer[65536];
    // fread may return a short last block, so n bytes are appended and not the whole buffer; 0
    // ends the loop.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, out)) > 0;)
        text.append(buffer, n);
    std::fclose(out);
    return text;
}

// Each path's vertex list, as the d attribute writes them.
std::vector<std::vector<std::string>> pathVertices(const std::string& svg)
{
    std::vector<std::vector<std::string>> paths;
    // The leading space keeps attributes whose names merely end in d, such as id, from matching.
    for (std::size_t at = svg.find(" d=\"M"); at != std::string::npos;
         at = svg.find(" d=\"M", at + 1)) {
        // The searched text is five characters long, so at + 5 is the first character after the M,
        // and the path runs up to the closing quote.
        const std::size_t end = svg.find('"', at + 5);
        std::string d = svg.substr(at + 5, end - at - 5);
        // Turning each L into a space lets the stream split the path at blanks, while "x,y" stays
        // one word: "0,0L75,50" gives "0,0" and "75,50".
        for (char& c : d)
            if (c == 'L')
                c = ' ';
        std::istringstream words(d);
        paths.emplace_back(std::istream_iterator<std::string>(words),
                           std::istream_iterator<std::string>());
    }
    return paths;
}

TEST(PictureSvg, PixelsWithFiveDecimalsAndNoTrailingZeros)
{
    Picture picture = plainPicture();
    // The second segment starts where the first ends, so two segments give one path of three
    // vertices. For y = -0.123456 the pixel is 1.123456 * 50 = 56.1728, and x = -1.5 gives -25:
    // points outside the picture are kept, not clipped.
    picture.segments = {-1.0f, 1.0f, 0.5f, -0.123456f, 0.5f, -0.123456f, -1.5f, 1.0f};
    const auto paths = pathVertices(svgOf(picture));
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_EQ(paths[0], (std::vector<std::string>{"0,0", "75,56.1728", "-25,0"}));
}

TEST(PictureSvg, RunsArePathsAndLongRunsArePiecesThatMeet)
{
    Picture picture = plainPicture();
    // 2,500 joined segments, then one on its own.
    for (int i = 0; i < 2500; ++i) {
        // One segment's x1 and the next one's x0 come from the same expression with the same
        // number, so the floats are equal and the run has no gaps.
        const float x0 = -1.0f + i * 0.0005f;
        const float x1 = -1.0f + (i + 1) * 0.0005f;
        picture.segments.insert(picture.segments.end(), {x0, 0.0f, x1, 0.0f});
    }
    // The run ends at x = 0.25, y = 0, so this segment can't join it and has to open a path of its
    // own.
    picture.segments.insert(picture.segments.end(), {0.5f, 0.5f, 0.5f, 0.75f});
    const auto paths = pathVertices(svgOf(picture));
    ASSERT_EQ(paths.size(), 4u);
    // A piece holds at most 1,000 vertices. Each following piece repeats the last vertex of the
    // one before, or the drawn line would have a gap there.
    EXPECT_EQ(paths[0].size(), 1000u);
    EXPECT_EQ(paths[1].size(), 1000u);
    EXPECT_EQ(paths[2].size(), 503u);  // 2,501 vertices, two of them repeated
    EXPECT_EQ(paths[1].front(), paths[0].back());
    EXPECT_EQ(paths[2].front(), paths[1].back());
    EXPECT_EQ(paths[3], (std::vector<std::string>{"75,25", "75,12.5"}));
}

// Tests by opening for reading, so a file that can't be read counts as absent.
bool fileExists(const std::string& path)
{
    return std::ifstream(path).good();
}

// --morph T: a decimal number from 0 to 1; --color, a switch; both only with
// a picture.
TEST(ExportOptions, MorphIsADecimalFromZeroToOneAndColourASwitch)
{
    // The morph and colour of a refused row are not compared.
    struct MorphCase {
        std::vector<std::string> arguments;
        bool accepted;
        double morph;
        bool colour;
        std::string error;
    };
    const std::string bad = "viewer: --morph mora biti decimalni broj od 0 do 1, a ne ";
    // Without --morph the request holds -1, outside 0 to 1, which keeps "not given" apart from a
    // given 0. The value "-0.5" is taken as the option's value despite its dash and refused for
    // its range, and a switch written with "=1" is an unknown option.
    const MorphCase cases[] = {
        {{"--png", "a"}, true, -1.0, false, ""},
        {{"--png", "a", "--morph", "0.5"}, true, 0.5, false, ""},
        {{"--svg", "a", "--morph=0", "--color"}, true, 0.0, true, ""},
        {{"--color", "--png", "a", "--morph", "1", "--scale", "2"}, true, 1.0, true, ""},
        {{"--png", "a", "--morph", "1.5"}, false, 0, false, bad + "'1.5'\n"},
        {{"--png", "a", "--morph", "-0.5"}, false, 0, false, bad + "'-0.5'\n"},
        {{"--png", "a", "--morph", ".5"}, false, 0, false, bad + "'.5'\n"},
        {{"--png", "a", "--morph", "1/2"}, false, 0, false, bad + "'1/2'\n"},
        {{"--png", "a", "--morph"}, false, 0, false, "viewer: opciji --morph nedostaje vrednost\n"},
        {{"--morph", "0.5"}, false, 0, false, "viewer: --morph vazi samo uz --png ili --svg\n"},
        {{"--color"}, false, 0, false, "viewer: --color vazi samo uz --png ili --svg\n"},
        {{"--png", "a", "--color=1"}, false, 0, false,
         "viewer: nepoznata opcija '--color=1' (opcije navodi viewer --help)\n"},
    };
    for (const MorphCase& c : cases) {
        SCOPED_TRACE(shownArguments(c.arguments));
        ExportRequest request;
        std::string error;
        EXPECT_EQ(readOptions(c.arguments, request, error), c.accepted);
        EXPECT_EQ(error, c.error);
        if (c.accepted) {
            // Exact comparison works because 0, 0.5, 1 and -1 are all exact doubles.
            EXPECT_EQ(request.morph, c.morph);
            EXPECT_EQ(request.colour, c.colour);
        }
    }
}

// Colour by position changes what colour a pixel takes, never whether it is
// lit: the same pixels as the plain curve, in the palette's colours, the
// first segments dark blue and the last ones green.
TEST(PictureColour, LightsThePlainCurvesPixelsInThePalettesColours)
{
    // An arc of radius 0.8, 40 pixels here. Its 300 steps of 0.02 radians make 6, short of a full
    // turn of about 6.28, so the last segments don't paint over the first.
    Picture picture = plainPicture();
    for (int i = 0; i < 300; ++i) {
        const float a = i * 0.02f;
        picture.segments.insert(picture.segments.end(),
                                {0.8f * std::cos(a), 0.8f * std::sin(a), 0.8f * std::cos(a + 0.02f),
                                 0.8f * std::sin(a + 0.02f)});
    }
    // Drawn before byPosition is set; the flag is the one difference between the two pictures.
    const std::vector<unsigned char> plain = picturePixels(picture);
    picture.byPosition = true;
    const std::vector<unsigned char> coloured = picturePixels(picture);
    ASSERT_EQ(plain.size(), coloured.size());
    // White is the background, so a pixel counts as lit as soon as one of its three bytes is not
    // 255.
    const auto white = [](const unsigned char* p) { return p[0] == 255 && p[1] == 255 && p[2] == 255; };
    // Three bytes make a pixel, so i / 3 in the message is the pixel's number, counted row by row.
    for (std::size_t i = 0; i < plain.size(); i += 3)
        ASSERT_EQ(white(&plain[i]), white(&coloured[i])) << i / 3;
    // The first segment starts at (0.8, 0): pixel (90, 50) of 100; the last
    // one ends near the angle 6 radians.
    const auto at = [&](int x, int y) {
        // Rows are 100 pixels long and stored without padding: (89, 49) is pixel 4989, at byte
        // 14967.
        const unsigned char* p = &coloured[(static_cast<std::size_t>(y) * 100 + x) * 3];
        return std::vector<int>{p[0], p[1], p[2]};
    };
    const PaletteColour first = paletteColour(0);
    // The arc leaves the corner point (90, 50) to the left and upwards, so the first pixel it
    // enters is column 89, row 49.
    EXPECT_EQ(at(89, 49), (std::vector<int>{first.r, first.g, first.b}));
    // The same picture goes through the SVG writer, which has to follow byPosition too, with
    // stroke colours from both ends of the curve.
    EXPECT_TRUE(svgOf(picture).find("stroke=\"#470155\"") != std::string::npos);
    EXPECT_TRUE(svgOf(picture).find("stroke=\"#78d14e\"") != std::string::npos);
}

// File operations in the style of the platform layer's, each able to fail.
bool failCreate = false;
// Both switches are globals because the file operations take no argument that could carry them. A
// test that sets one has to clear it, or later writes in this program fail as well.
bool failReplace = false;

// Puts the new file in the target's own folder, so the later rename stays within one file system.
// The caller gets an open stream and has to close it, or null on failure.
std::FILE* createNextTo(const std::string& path, std::string& created)
{
    // Set before the failure check, so the name is filled in even when no file is opened.
    created = path + ".new";
    return failCreate ? nullptr : std::fopen(created.c_str(), "wb");
}

bool replaceBy(const std::string& from, const std::string& to)
{
    // A forced failure skips the rename altogether, which leaves both the old picture and the new
    // file on disk for the writer to deal with. When it does run, POSIX rename puts the new file
    // in the old one's place in one step.
    return !failReplace && std::rename(from.c_str(), to.c_str()) == 0;
}


// A missing file reads as an empty string, which matches neither the old nor the new picture's
// text.
std::string contents(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void removeFile(const std::string& created)
{
    // The result is ignored: removing a file that isn't there changes nothing.
    std::remove(created.c_str());
}

// Encoders: one that works, one that fails after writing part of its bytes,
// and one that notes whether a new file was there while it drew.
bool encodeSomething(const Picture&, std::string& bytes)
{
    // Fixed text rather than an image: the test compares bytes, so any known content will do.
    bytes = "new picture\n";
    return true;
}

bool failHalfway(const Picture&, std::string& bytes)
{
    // Leaves bytes behind along with the false result, so a writer that ignored the result would
    // put half a picture in the file.
    bytes = "half a pic";
    return false;
}

// An encoder receives just the picture and the byte string, so the path to watch and the finding
// travel through these globals.
std::string watchedPath;
bool newFileWhileDrawing = false;

bool encodeWatching(const Picture& picture, std::string& bytes)
{
    // Or-ed with the earlier value, so one sighting is kept even if the encoder runs again within
    // the same case.
    newFileWhileDrawing = newFileWhileDrawing || fileExists(watchedPath + ".new");
    return encodeSomething(picture, bytes);
}

TEST(PictureFile, ReplacesOnlyWithACompletePictureAndLeavesNothingBehind)
{
    // An array and not a pointer to a literal, because mkdtemp writes the folder's real name over
    // the six X characters.
    char folderTemplate[] = "/tmp/picture-test-XXXXXX";
    ASSERT_NE(mkdtemp(folderTemplate), nullptr);
    const std::string path = std::string(folderTemplate) + "/p.png";
    // True in `create` or `replace` makes that operation fail; `written` is the result expected
    // from the writer.
    struct Case {
        bool create, replace;
        PictureEncoder encode;
        bool written;
    };
    watchedPath = path;
    // In order: the encoder fails, the new file can't be created, the replace fails, and
    // everything works. The first three must leave the old picture as it was.
    for (const Case& c : {Case{false, false, failHalfway, false}, Case{true, false, encodeWatching, false},
                          Case{false, true, encodeWatching, false},
                          Case{false, false, encodeWatching, true}}) {
        SCOPED_TRACE(std::to_string(c.create) + std::to_string(c.replace) + std::to_string(c.written));
        // The unnamed stream is destroyed at the end of the statement, so the old picture is
        // flushed and closed before the writer starts.
        std::ofstream(path) << "old picture\n";
        failCreate = c.create;
        failReplace = c.replace;
        // Cleared for each case, since encodeWatching never sets it back to false.
        newFileWhileDrawing = false;
        EXPECT_EQ(writePictureFile(plainPicture(), c.encode, path, {createNextTo, replaceBy, removeFile}),
                  c.written);
        EXPECT_EQ(contents(path), c.written ? "new picture\n" : "old picture\n");
        // After a failed replace the new file is still on disk, so this holds only if the writer
        // then calls removeFile.
        EXPECT_FALSE(fileExists(path + ".new"));
        // Requires the encoding to be finished before the new file is created, so a failed drawing
        // has nothing to clean up.
        EXPECT_FALSE(newFileWhileDrawing);
    }
    failCreate = failReplace = false;
    // The file goes first, because remove deletes a folder only when it is empty.
    std::remove(path.c_str());
    std::remove(folderTemplate);
}

// Asks for two pictures that both fail: the second has to be tried and reported although the first
// was not written, and the status stays 1 instead of counting failures.
TEST(PictureFile, EachFileNotWrittenIsNamedAndTheStatusIsOne)
{
    ExportRequest request;
    request.png = "/no/such/folder/a.png";
    request.svg = "/no/such/folder/a.svg";
    request.size = 100;
    StreamFixture streams("");
    // Makes createNextTo return null without touching the disk, so the outcome doesn't depend on
    // the machine's folders.
    failCreate = true;
    EXPECT_EQ(writeRequestedPictures(plainPicture(), request, "viewer",
                                     {createNextTo, replaceBy, removeFile},
                                     streams.err()),
              1);
    // Cleared before the text is compared, so a mismatch there can't leave the switch on.
    failCreate = false;
    EXPECT_EQ(streams.writtenToError(),
              "viewer: slika nije upisana u datoteku '/no/such/folder/a.png'\n"
              "viewer: slika nije upisana u datoteku '/no/such/folder/a.svg'\n");
}

}  // namespace
