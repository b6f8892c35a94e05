// The picture files, without a window: the SVG's numbers and path pieces, and
// the safe replace with file operations that fail on purpose.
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

// A 100-pixel picture whose matrices are the identity: drawing units -1..1.
Scene plainPicture()
{
    Scene scene;
    scene.size = 100;
    identityMatrix(scene.projection);
    identityMatrix(scene.modelview);
    identityMatrix(scene.labelProjection);
    return scene;
}

std::string svgOf(const Scene& scene)
{
    std::FILE* out = std::tmpfile();
    EXPECT_TRUE(writeSvg(scene, out));
    std::rewind(out);
    std::string text;
    char buffer[65536];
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
    Scene scene = plainPicture();
    scene.segments = {-1.0f, 1.0f, 0.5f, -0.123456f, 0.5f, -0.123456f, -1.5f, 1.0f};
    const auto paths = pathVertices(svgOf(scene));
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_EQ(paths[0], (std::vector<std::string>{"0,0", "75,56.1728", "-25,0"}));
}

TEST(PictureSvg, RunsArePathsAndLongRunsArePiecesThatMeet)
{
    Scene scene = plainPicture();
    // 2,500 joined segments, then one on its own.
    for (int i = 0; i < 2500; ++i) {
        const float x0 = -1.0f + i * 0.0005f;
        const float x1 = -1.0f + (i + 1) * 0.0005f;
        scene.segments.insert(scene.segments.end(), {x0, 0.0f, x1, 0.0f});
    }
    scene.segments.insert(scene.segments.end(), {0.5f, 0.5f, 0.5f, 0.75f});
    const auto paths = pathVertices(svgOf(scene));
    ASSERT_EQ(paths.size(), 4u);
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
// Colour by position changes what colour a pixel takes, never whether it is
// lit: the same pixels as the plain curve, in the palette's colours, the
// first segments dark blue and the last ones green.
TEST(PictureColour, LightsThePlainCurvesPixelsInThePalettesColours)
{
    Scene scene = plainPicture();
    for (int i = 0; i < 300; ++i) {
        const float a = i * 0.02f;
        scene.segments.insert(scene.segments.end(),
                                {0.8f * std::cos(a), 0.8f * std::sin(a), 0.8f * std::cos(a + 0.02f),
                                 0.8f * std::sin(a + 0.02f)});
    }
    const std::vector<unsigned char> plain = picturePixels(scene);
    scene.byPosition = true;
    const std::vector<unsigned char> coloured = picturePixels(scene);
    ASSERT_EQ(plain.size(), coloured.size());
    const auto white = [](const unsigned char* p) { return p[0] == 255 && p[1] == 255 && p[2] == 255; };
    for (std::size_t i = 0; i < plain.size(); i += 3)
        ASSERT_EQ(white(&plain[i]), white(&coloured[i])) << i / 3;
    // The first segment starts at (0.8, 0): pixel (90, 50) of 100; the last
    // one ends near the angle 6 radians.
    const auto at = [&](int x, int y) {
        const unsigned char* p = &coloured[(static_cast<std::size_t>(y) * 100 + x) * 3];
        return std::vector<int>{p[0], p[1], p[2]};
    };
    const PaletteColour first = paletteColour(0);
    EXPECT_EQ(at(89, 49), (std::vector<int>{first.r, first.g, first.b}));
    EXPECT_TRUE(svgOf(scene).find("stroke=\"#470155\"") != std::string::npos);
    EXPECT_TRUE(svgOf(scene).find("stroke=\"#78d14e\"") != std::string::npos);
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
bool encodeSomething(const Scene&, std::string& bytes)
{
    bytes = "new picture\n";
    return true;
}

bool failHalfway(const Scene&, std::string& bytes)
{
    bytes = "half a pic";
    return false;
}

// An encoder receives just the picture and the byte string, so the path to watch and the finding
// travel through these globals.
std::string watchedPath;
bool newFileWhileDrawing = false;

bool encodeWatching(const Scene& scene, std::string& bytes)
{
    newFileWhileDrawing = newFileWhileDrawing || fileExists(watchedPath + ".new");
    return encodeSomething(scene, bytes);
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
