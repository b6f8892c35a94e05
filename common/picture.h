// The picture a viewer's window shows at its initial view, computed without
// a window: exact pixels (the desktop renderer's, by the pixel rules of
// raster/) for PNG, and the curve's own vertices for SVG. Platform-free; the
// programs build the curve and the matrices, the platform layer supplies the
// file operations that make a replace safe.
#pragma once

#include "../raster/raster_rules.h"
#include "../raster/typeface.h"
#include "command_line.h"

#include <cstdio>
#include "palette.h"

#include <string>
#include <vector>

// The matrices come from the driver's own rules (orthoMatrix, identityMatrix
// in raster_rules.h).

// A line of bitmap text whose raster position is set at (x, y) under the
// label projection and the curve's model-view matrix.
struct SceneLabel {
    std::string text;
    double x;
    double y;
};

// A square window of `size` pixels, cleared white, with the curve's GL_LINES
// segments (x0, y0, x1, y1) drawn 2 pixels wide in the curve colour under
// the curve matrices, then the labels in the label colour. Its PNG has
// `deviceSize` pixels a side: the window as a screen that many pixels wide
// shows it (see DeviceSize); 0 for the window's own size.
// With `byPosition`, the curve is coloured by its segments' places along it
// (common/palette.h) instead.
struct Scene {
    int size = 0;
    int deviceSize = 0;
    int deviceSide() const { return deviceSize > 0 ? deviceSize : size; }
    bool depthBuffer = false;  // lines are clipped differently without one
    float projection[16] = {};
    float modelview[16] = {};
    std::vector<float> segments;
    // Only the first this many segments are drawn (the pen's part of the
    // curve), coloured by position as parts of the whole.
    std::size_t drawnSegments = static_cast<std::size_t>(-1);
    bool byPosition = false;
    float labelProjection[16] = {};
    std::vector<SceneLabel> labels;
    // Runs of segments drawn again over the curve in colours of their own,
    // in order (a lesson step's copies, C).
    struct ColouredRun {
        std::size_t first;
        std::size_t count;
        PaletteColour colour;
    };
    std::vector<ColouredRun> overdraw;
    // A lesson step's caption, on its panel where the window puts it
    // (captionCorner), in the windows' typeface; empty for none.
    std::string caption;
    // Other blocks of the windows' texts (a lesson step's numbers), drawn
    // after the caption: their lines in `style` on their panel, its top left
    // corner at window pixel (left, top).
    struct TextBlock {
        std::vector<std::string> lines;
        TextStyle style;
        int left;
        int top;
    };
    std::vector<TextBlock> texts;
    // A lesson step's followed point (T), as the window draws it: a black
    // cross 2 pixels wide reaching 4 window pixels each way from (pointX,
    // pointY), in the curve's coordinates, and its line on its panel over
    // the lower left, above the caption; no line: no point.
    std::string pointLine;
    double pointX = 0.0;
    double pointY = 0.0;
};

// The window's pixels: 8-bit RGB, rows from the top.
std::vector<unsigned char> picturePixels(const Scene& scene);

// The picture's file in memory: its PNG at the device's size, or its SVG.
// False when the encoder failed.
bool encodePng(const Scene& scene, std::string& bytes);
bool encodeSvg(const Scene& scene, std::string& bytes);

// The same, written to `out`; false when the encoder or the stream failed.
bool writePng(const Scene& scene, std::FILE* out);
bool writeSvg(const Scene& scene, std::FILE* out);

// The file operations a safe replace needs, from the platform layer:
// `createBeside` opens a new, empty file in the folder of `path` (its name
// goes to `created`) or returns null; `replace` moves `from` over `to`,
// replacing a file that is there; `discard` removes a file made by
// `createBeside` that is not to be used.
struct FileOperations {
    std::FILE* (*createBeside)(const std::string& path, std::string& created);
    bool (*replace)(const std::string& from, const std::string& to);
    void (*discard)(const std::string& created);
};

using PictureEncoder = bool (*)(const Scene& scene, std::string& bytes);

// Encodes the picture, then writes it into a new file beside `path` and puts
// that over `path`: `path` either gets the complete picture or stays as it
// was, nothing else is left behind, and the new file exists only while the
// encoded bytes are written. False when anything failed.
bool writePictureFile(const Scene& scene, PictureEncoder encode, const std::string& path,
                      const FileOperations& files);

// The same for bytes made already.
bool writeFileBytes(const std::string& bytes, const std::string& path,
                    const FileOperations& files);

// Writes the PNG and the SVG that `request` asks for. Returns the program's
// exit status: 0, or 1 after one line on `err` for each file not written,
// naming the program and the file as given.
// The PNG is drawn at the request's device scale.
int writeRequestedPictures(Scene scene, const ExportRequest& request, const char* program,
                           const FileOperations& files, std::FILE* err);
