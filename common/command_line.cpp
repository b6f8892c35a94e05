#include "command_line.h"

#include <cstring>

bool answerOwnOption(int argc, char** argv, const char* program, const char* help,
                     std::FILE* out)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::fputs(help, out);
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
