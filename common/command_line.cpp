#include "command_line.h"

#include <cstring>

namespace {

// What both programs' usage texts end with: the mouse and the options are
// the same in both.
const char* const sharedHelp =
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

}  // namespace

bool answerOwnOption(int argc, char** argv, const char* program, const char* help,
                     std::FILE* out)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::fputs(help, out);
            std::fputs(sharedHelp, out);
        } else if (std::strcmp(argv[i], "--version") == 0) {
            std::fprintf(out, "%s %s\n", program, CURVES_VERSION);
        } else {
            continue;
        }
        std::fflush(out);
        return true;
    }
    return false;
}
