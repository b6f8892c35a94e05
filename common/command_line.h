// The two options the programs answer themselves, as GNU programs do:
// --help and --version. Every other argument goes to GLUT untouched.
#pragma once

#include <cstdio>

// When --help or --version is among the arguments, writes the usage text
// (`help`, then what is the same for both programs: the mouse and the
// options) or "<program> <version>" to `out` and returns true: the program
// then ends with status 0, before any dialogue or window. The first of the
// two given wins.
bool answerOwnOption(int argc, char** argv, const char* program, const char* help,
                     std::FILE* out);
