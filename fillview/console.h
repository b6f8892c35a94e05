// The console dialogue that runs before the window opens.
#pragma once

#include <cstdio>

// What --help prints first: the program, its dialogue and its keys.
extern const char* const helpText;

extern char orientation;  // the letter typed: D, L, R or U in either case
extern int level;         // recursion level of the curve

// The arrow keys keep the level within these bounds, and a level typed on the
// console is lowered to the highest one: each level costs four times the last.
constexpr int lowestLevel = 0;
constexpr int highestLevel = 8;

// Asks for the orientation letter and the level; everything written is
// flushed before any read. Returns false, after saying so on `err`, when the
// input ends before an orientation letter arrives.
bool consoleDialogue(std::FILE* in, std::FILE* out, std::FILE* err);
