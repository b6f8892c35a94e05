// Reading one decimal integer from a console stream, as scanf("%d") reads it,
// without its undefined behaviour on numbers that do not fit.
#pragma once

#include <cstdio>
#include <optional>

// Skips leading white space, takes an optional sign and the digits that
// follow, and leaves the first character that cannot continue the number in
// the stream. Returns nothing when no digit could be read (letters, end of
// input). Values beyond the range of int saturate at one step past it
// (INT_MAX + 1 or INT_MIN - 1), so a caller can still tell "too large" apart.
std::optional<long long> readDecimalInt(std::FILE* in);

// Reads a recursion level typed on the console into `level`: read as above,
// brought into the range of int and lowered to `highest` when above it, in
// which case the console is told so on a line of its own (and flushed).
// Without a number `level` keeps its value.
void readTypedLevel(std::FILE* in, std::FILE* out, int highest, int& level);
