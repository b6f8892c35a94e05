#include "console.h"

#include "../common/decimal_input.h"
#include "koch.h"

#include <climits>

void consoleDialogue(std::FILE* in, std::FILE* out)
{
    std::fputs("\n*****************************************", out);
    std::fputs("\n*          Crtanje flakeview            *", out);
    std::fputs("\n*****************************************", out);
    std::fputs("\n \n Unesite nivo flakeview:", out);
    std::fflush(out);

    const std::optional<long long> typed = readDecimalInt(in);
    if (!typed)
        return;
    if (*typed > highestLevel) {
        level = highestLevel;
        std::fputs("\n Nivo je ogranicen na 10.\n", out);
        std::fflush(out);
    } else {
        level = *typed < INT_MIN ? INT_MIN : static_cast<int>(*typed);
    }
}
