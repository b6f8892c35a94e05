/*
 * Asks for the curve on the terminal before any drawing and leaves the answers in two globals,
 * orientation and level, which the walk, the frame and the exporter read afterwards. hilbertFor
 * judges the letter, so the dialogue accepts just what can be drawn. The level is read second from
 * the same stream, so what follows the accepted letter is left for that read.
 */
#include "console.h"

#include "../common/decimal_input.h"
#include "hilbert.h"

// Zero is no orientation letter: hilbertFor gives nullptr for it.
char orientation = 0;
int level = 0;

const char* const helpText =
    "Upotreba: fillview [--help | --version | opcije GLUT-a]\n"
    "          fillview [--png DATOTEKA] [--svg DATOTEKA] [--size N]\n"
    "                   [--scale K] [--morph T] [--color]\n"
    "\n"
    "Crta Hilbertovu krivu u jednoj od cetiri orijentacije. Program prvo na\n"
    "konzoli pita za orijentaciju (slovo L, R, U ili D) i za nivo rekurzije (ceo\n"
    "broj; nivo iznad 8 se spusta na 8), pa otvara prozor sa slikom.\n"
    "\n"
    "Tasteri:\n"
    "  strelica desno   povecava nivo za jedan, najvise do 8\n"
    "  strelica levo    smanjuje nivo za jedan, najmanje do 0\n"
    "  Esc              zavrsava program\n";

bool consoleDialogue(std::FILE* in, std::FILE* out, std::FILE* err)
{
    std::fputs("\n*****************************************", out);
    std::fputs("\n*        Crtanje fillview               *", out);
    std::fputs("\n*****************************************", out);
    std::fputs("\n \n Unesite orijentaciju krive:", out);
    std::fputs("\n L za levo orijentisanu krivu.", out);
    std::fputs("\n R za desno orijentisanu krivu.", out);
    std::fputs("\n U za gornje orijentisanu krivu.", out);
    std::fputs("\n D za donje orijentisanu krivu.\n", out);
    std::fflush(out);

    // Anything that is not an orientation letter is skipped without a word.
    do {
        // Kept as an int so that EOF can be told from a character before the cast.
        const int c = std::fgetc(in);
        if (c == EOF) {
            std::fputs("\n Orijentacija krive nije uneta.\n", err);
            std::fflush(err);
            return false;
        }
        // Stored before it is checked, so a rejected character stays here if the input then ends.
        orientation = static_cast<char>(c);
    } while (!hilbertFor(orientation));

    std::fputs("\n \n Unesite nivo do kog zelite da kriva bude iscrtana:\n", out);
    std::fflush(out);

    readTypedLevel(in, out, highestLevel, level);
    return true;
}
