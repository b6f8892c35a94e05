/*
 * Prints the banner and the prompt, then leaves the reading to readTypedLevel, which is handed the
 * highest level and the global level to fill. Nothing is returned, so the caller goes on with
 * whatever level then holds.
 */
#include "console.h"

#include "../common/decimal_input.h"
#include "koch.h"

const char* const helpText =
    "Upotreba: flakeview [--help | --version | opcije GLUT-a]\n"
    "          flakeview [--png DATOTEKA] [--svg DATOTEKA] [--size N]\n"
    "                    [--scale K] [--morph T] [--color]\n"
    "\n"
    "Crta Kohovu pahulju: tri Kohove krive na stranicama jednakostranicnog\n"
    "trougla. Program prvo na konzoli pita za nivo rekurzije (ceo broj; nivo\n"
    "iznad 10 se spusta na 10), pa otvara prozor sa slikom.\n"
    "\n"
    "Tasteri:\n"
    "  strelica desno   povecava nivo za jedan, najvise do 10\n"
    "  strelica levo    smanjuje nivo za jedan, najmanje do 0\n"
    "  Esc              zavrsava program\n";

void consoleDialogue(std::FILE* in, std::FILE* out)
{
    std::fputs("\n*****************************************", out);
    std::fputs("\n*          Crtanje flakeview            *", out);
    std::fputs("\n*****************************************", out);
    std::fputs("\n \n Unesite nivo flakeview:", out);
    // The prompt ends without a newline, so a line-buffered stream could hold it back while the
    // program waits.
    std::fflush(out);

    readTypedLevel(in, out, highestLevel, level);
}
