// The options the programs answer themselves, as GNU programs do: --help and
// --version, and the picture export (--png, --svg, --size). Any other
// argument that starts with "--" is refused; the rest goes to GLUT untouched.
#pragma once

#include <cstdio>
#include <string>

// When --help or --version is among the arguments, writes the usage text
// (`help`, then what is the same for both programs: the mouse and the
// options) or "<program> <version>" to `out` and returns true: the program
// then ends with status 0, before any dialogue or window. The first of the
// two given wins.
bool answerOwnOption(int argc, char** argv, const char* program, const char* help,
                     std::FILE* out);

// The pictures asked for on the command line: file names (empty: not asked
// for) and the side in pixels.
struct ExportRequest {
    std::string png;
    std::string svg;
    int size = 0;
    bool wanted() const { return !png.empty() || !svg.empty(); }
};

// The side a picture may have, in pixels.
constexpr int smallestPictureSize = 16;
constexpr int largestPictureSize = 8192;

// Reads --png FILE, --svg FILE and --size N (also written --png=FILE and so
// on; the last of each counts) into `request`, whose size starts as
// `windowSize`. On a usage error (a missing value, a size that is not a
// whole number from 16 to 8192, --size without a picture, a long option the
// programs do not know) writes one line naming the program and the option
// to `err` and returns false. Single-dash options and "--" alone are the
// toolkit's and go on untouched.
bool readExportRequest(int argc, char** argv, const char* program, int windowSize,
                       ExportRequest& request, std::FILE* err);
