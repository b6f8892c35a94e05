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

// A recursion level typed on the console: read as above, brought into the
// range of int, and lowered to `highest` when above it.
struct TypedLevel {
    int value;
    bool lowered;  // the number typed was above `highest`
};
std::optional<TypedLevel> readLevel(std::FILE* in, int highest);
