/*
 * Reads an integer one character at a time, clamping as it goes, and applies it to a level with an
 * upper limit.
 */
#include "decimal_input.h"

#include <cctype>
#include <climits>

std::optional<long long> readDecimalInt(std::FILE* in)
{
    int c = std::fgetc(in);
    while (c != EOF && std::isspace(c))
        c = std::fgetc(in);

    bool negative = false;
    // A sign with no digit after it stays consumed, since only the last character read is put
    // back.
    if (c == '+' || c == '-') {
        negative = (c == '-');
        c = std::fgetc(in);
    }

    // Once the magnitude is past every int it stops growing, so it cannot
    // overflow however many digits follow.
    const long long intMax = INT_MAX;
    const long long intMin = INT_MIN;
    long long magnitude = 0;
    bool anyDigit = false;
    while (c != EOF && std::isdigit(c)) {
        anyDigit = true;
        // The last step allowed starts from at most 2147483648, so the result stays near 2.1e10,
        // well within long long.
        if (magnitude <= intMax + 1)
            magnitude = magnitude * 10 + (c - '0');
        c = std::fgetc(in);
    }
    if (c != EOF)
        std::ungetc(c, in);

    if (!anyDigit)
        return std::nullopt;
    if (negative)
        return -magnitude < intMin ? intMin - 1 : -magnitude;
    return magnitude > intMax ? intMax + 1 : magnitude;
}

void readTypedLevel(std::FILE* in, std::FILE* out, int highest, int& level)
{
    const std::optional<long long> typed = readDecimalInt(in);
    if (!typed)
        return;
    if (*typed > highest) {
        level = highest;
        std::fprintf(out, "\n Nivo je ogranicen na %d.\n", highest);
        std::fflush(out);
        return;
    }
    // Only the upper limit is announced; a number below int becomes INT_MIN silently, and other
    // negative levels pass unchanged.
    level = *typed < INT_MIN ? INT_MIN : static_cast<int>(*typed);
}
