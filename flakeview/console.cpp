#include "console.h"

#include "../common/decimal_input.h"
#include "koch.h"

void consoleDialogue(std::FILE* in, std::FILE* out)
{
    std::fputs("\n*****************************************", out);
    std::fputs("\n*          Crtanje flakeview            *", out);
    std::fputs("\n*****************************************", out);
    std::fputs("\n \n Unesite nivo flakeview:", out);
    std::fflush(out);

    readTypedLevel(in, out, highestLevel, level);
}
