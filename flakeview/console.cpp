#include "console.h"

#include "../common/decimal_input.h"
#include "koch.h"

const char* const helpText =
    "Upotreba: flakeview [--help | --version | opcije GLUT-a]\n"
    "\n"
    "Crta Kohovu pahulju: tri Kohove krive na stranicama jednakostranicnog\n"
    "trougla. Program prvo na konzoli pita za nivo rekurzije (ceo broj; nivo\n"
    "iznad 10 se spusta na 10), pa otvara prozor sa slikom.\n"
    "\n"
    "Tasteri:\n"
    "  strelica desno   povecava nivo za jedan, najvise do 10\n"
    "  strelica levo    smanjuje nivo za jedan, najmanje do 0\n"
    "  Esc              zavrsava program\n"
    "\n"
    "Mis:\n"
    "  tocak            uvelicava (od sebe) i umanjuje (ka sebi) oko tacke pod\n"
    "                   pokazivacem\n"
    "  levo dugme       prevlacenjem pomera sliku\n"
    "  desno dugme      vraca pocetni prikaz (isto i srednje dugme)\n"
    "\n"
    "Opcije:\n"
    "  --help           ispisuje ovo uputstvo\n"
    "  --version        ispisuje verziju programa\n"
    "Sve ostale opcije idu alatu GLUT, na primer -display ime. Opcija -geometry\n"
    "nema dejstva: velicina i polozaj prozora su stalni.\n";

void consoleDialogue(std::FILE* in, std::FILE* out)
{
    std::fputs("\n*****************************************", out);
    std::fputs("\n*          Crtanje flakeview            *", out);
    std::fputs("\n*****************************************", out);
    std::fputs("\n \n Unesite nivo flakeview:", out);
    std::fflush(out);

    readTypedLevel(in, out, highestLevel, level);
}
