// The console dialogue that runs before the window opens.
#pragma once

#include <cstdio>

// What --help prints first: the program, its dialogue and its keys.
extern const char* const helpText;

// Prints the banner and the prompt, reads the level into `level` and says so
// when it had to be lowered. Everything written is flushed before any read.
void consoleDialogue(std::FILE* in, std::FILE* out);
