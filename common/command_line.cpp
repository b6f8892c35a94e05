/*
 * Answers --help and --version straight from the argument list, and turns the picture options into
 * an ExportRequest, checking each value as it is read and the combinations afterwards. Both entry
 * points walk argv from index 1 and leave it unchanged. answerOwnOption has to run first, because
 * readExportRequest passes over --help and --version without acting on them. The number parsers
 * write their result only once the whole text has passed, and readExportRequest stops at the first
 * error with one line on `err`.
 */
#include "command_line.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

namespace {

// What both programs' usage texts end with: the keys after the arrow keys and
// Esc, the mouse and the options are the same in both.
const char* const sharedHelp =
    "  A                prati promenu nivoa: slika prelazi iz jednog oblika u\n"
    "                   drugi za oko sekundu\n"
    "  razmak           zaustavlja i nastavlja promenu nivoa ili pero\n"
    "  . i ,            dok stoji: korak napred i nazad (1/20 promene ili jedna\n"
    "                   duz pera)\n"
    "  P                pero ponovo crta krivu od prve duzi (P opet: cela slika)\n"
    "  + i -            pero dvaput brze i dvaput sporije\n"
    "  B                boje po polozaju na krivoj\n"
    "  I                brojevi krive\n"
    "  H ili ?          pomoc u prozoru, do sledeceg tastera\n"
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
    "  --png DATOTEKA   posle pitanja upisuje sliku u datoteku PNG, bez prozora\n"
    "  --svg DATOTEKA   isto, kao vektorsku sliku SVG\n"
    "  --size N         stranica slike u pikselima, od 16 do 8192 (inace kao\n"
    "                   prozor)\n"
    "  --scale K        PNG kakav pokazuje ekran sa K piksela po pikselu prozora\n"
    "                   (decimalni broj od 1 do 8, na primer 2 ili 1.5)\n"
    "  --morph T        slika promene nivoa, T puta od unetog nivoa ka sledecem\n"
    "                   (decimalni broj od 0 do 1)\n"
    "  --color          kriva obojena po polozaju\n"
    "Opcije sa jednom crtom idu alatu GLUT, na primer -display ime; nepoznata\n"
    "opcija sa dve crte je greska. Opcija -geometry nema dejstva: prozor se\n"
    "uvek otvara u istoj velicini i na istom mestu.\n";

}  // namespace

// Stops at the first match from the left and looks at every argument on its own, so --help is
// answered even where it stands as another option's value, as in '--png --help'.
bool answerOwnOption(int argc, char** argv, const char* program, const char* help,
                     std::FILE* out)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            // fputs adds no newline, so `help` has to end with one for the shared lines to start
            // on a line of their own.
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

namespace {

// The value of option `name` at argv[i]: "--name value" (moving i on) or
// "--name=value". Returns false when argv[i] is not that option; sets
// `missing` when it is, but without a value.
bool optionValue(int argc, char** argv, int& i, const char* name, std::string& value,
                 bool& missing)
{
    // The name is matched as a prefix, and the character after it decides: '=' starts the value,
    // the end of the string points to the next argument, and anything else makes it another
    // option, as '--sizes' is for '--size'.
    const std::size_t length = std::strlen(name);
    if (std::strncmp(argv[i], name, length) != 0)
        return false;
    const char* rest = argv[i] + length;
    if (*rest == '=') {
        value = rest + 1;
    } else if (*rest != '\0') {
        return false;
    } else if (i + 1 < argc) {
        // The next argument is taken even if it starts with dashes. Moving i onto it lets the
        // caller's own ++i go past the value.
        value = argv[++i];
    } else {
        value.clear();
    }
    // An empty value counts as none, so '--png=' is reported just like a '--png' that ends the
    // command line.
    missing = value.empty();
    return true;
}

// A whole number from the smallest to the largest picture size, in plain
// decimal digits.
bool parsePictureSize(const std::string& text, int& size)
{
    // Five characters hold every size allowed and keep the sum at 99999 or less, so the int cannot
    // overflow. Leading zeros count as characters: '00512' gives 512, '000512' is refused.
    if (text.empty() || text.size() > 5)
        return false;
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    if (value < smallestPictureSize || value > largestPictureSize)
        return false;
    size = value;
    return true;
}

// The toolkit's options that take the next argument as their value.
bool takesValueForToolkit(const char* argument)
{
    // -geometry is listed although the usage text says it has no effect: its value must still be
    // stepped over.
    return std::strcmp(argument, "-display") == 0 || std::strcmp(argument, "-geometry") == 0;
}

// An argument that looks like a long option and is none of the programs'
// own: the toolkit would drop it without a word. "--" alone goes on.
bool unknownLongOption(const char* argument)
{
    if (std::strncmp(argument, "--", 2) != 0 || argument[2] == '\0')
        return false;
    // The options with a value are not listed, because readExportRequest has tried them before it
    // asks here. The comparison is exact, so '--color=1' counts as unknown.
    for (const char* known : {"--help", "--version", "--color"})
        if (std::strcmp(argument, known) == 0)
            return false;
    return true;
}

// A decimal number from `low` to `high`: digits, and a point with digits
// after it if any; nothing else.
bool parseDecimal(const std::string& text, double low, double high, double& number)
{
    // Without a point, find gives npos and substr(0, npos) is the whole text.
    const std::size_t point = text.find('.');
    const std::string whole = text.substr(0, point);
    const std::string fraction = point == std::string::npos ? "" : text.substr(point + 1);
    const auto digits = [](const std::string& part) {
        return !part.empty() && part.size() <= 20 &&
               part.find_first_not_of("0123456789") == std::string::npos;
    };
    // A point needs digits on both sides: '2' and '1.5' pass, while '.5', '1.', '+1' and '1e0' do
    // not. strtod would accept all of these, so the form is checked before it is called.
    if (!digits(whole) || (point != std::string::npos && !digits(fraction)))
        return false;
    const double value = std::strtod(text.c_str(), nullptr);
    if (!(value >= low && value <= high))
        return false;
    number = value;
    return true;
}

}  // namespace

int deviceSideFor(int side, double scale)
{
    // A side of 301 at scale 1.5 is 451.5; adding 0.5 and flooring gives 452.
    return static_cast<int>(std::floor(side * scale + 0.5));
}

int ExportRequest::deviceSide() const
{
    return deviceSideFor(size, scale);
}

// One pass reads the options; the rules between them wait until the end, since --size may come
// before the --png it belongs to. When this returns false, `request` may already hold the options
// read before the error.
bool readExportRequest(int argc, char** argv, const char* program, int windowSize,
                       ExportRequest& request, std::FILE* err)
{
    // A request used before keeps nothing of its old values, and the window's side stands until
    // --size replaces it.
    request = ExportRequest{};
    request.size = windowSize;
    // The starting size and scale are values that could also be typed, so flags record whether
    // they were. Morph needs no flag: its start of -1 lies outside 0 to 1.
    bool sizeGiven = false;
    bool scaleGiven = false;
    std::string scaleText;
    for (int i = 1; i < argc; ++i) {
        std::string value;
        bool missing = false;
        const char* option = nullptr;
        if (std::strcmp(argv[i], "--color") == 0) {
            request.colour = true;
            continue;
        }
        for (const char* name : {"--png", "--svg", "--size", "--scale", "--morph"})
            if (optionValue(argc, argv, i, name, value, missing)) {
                option = name;
                break;
            }
        if (!option) {
            // As the last argument such an option has no value to step over; it then falls through
            // and is passed over like any other with a single dash.
            if (takesValueForToolkit(argv[i]) && i + 1 < argc) {
                ++i;  // the toolkit's value, whatever it looks like
                continue;
            }
            if (!unknownLongOption(argv[i]))
                continue;
            std::fprintf(err, "%s: nepoznata opcija '%s' (opcije navodi %s --help)\n", program,
                         argv[i], program);
            std::fflush(err);
            return false;
        }
        if (missing) {
            std::fprintf(err, "%s: opciji %s nedostaje vrednost\n", program, option);
            std::fflush(err);
            return false;
        }
        // `option` is one of the five names tried above, so the last branch can take it for --size
        // without comparing.
        if (std::strcmp(option, "--png") == 0) {
            request.png = value;
        } else if (std::strcmp(option, "--svg") == 0) {
            request.svg = value;
        } else if (std::strcmp(option, "--morph") == 0) {
            if (!parseDecimal(value, 0.0, 1.0, request.morph)) {
                std::fprintf(err, "%s: --morph mora biti decimalni broj od 0 do 1, a ne '%s'\n",
                             program, value.c_str());
                std::fflush(err);
                return false;
            }
        } else if (std::strcmp(option, "--scale") == 0) {
            if (!parseDecimal(value, 1.0, largestScale, request.scale)) {
                std::fprintf(err, "%s: --scale mora biti decimalni broj od 1 do %d, a ne '%s'\n",
                             program, largestScale, value.c_str());
                std::fflush(err);
                return false;
            }
            scaleGiven = true;
            scaleText = value;
        } else if (parsePictureSize(value, request.size)) {
            sizeGiven = true;
        } else {
            std::fprintf(err, "%s: --size mora biti ceo broj od %d do %d, a ne '%s'\n", program,
                         smallestPictureSize, largestPictureSize, value.c_str());
            std::fflush(err);
            return false;
        }
    }
    if (sizeGiven && !request.wanted()) {
        std::fprintf(err, "%s: --size vazi samo uz --png ili --svg\n", program);
        std::fflush(err);
        return false;
    }
    // Morph counts as given from 0 upwards, because 0 itself is a valid request.
    for (const auto& [given, option] : {std::pair{request.morph >= 0.0, "--morph"},
                                        std::pair{request.colour, "--color"}}) {
        if (given && !request.wanted()) {
            std::fprintf(err, "%s: %s vazi samo uz --png ili --svg\n", program, option);
            std::fflush(err);
            return false;
        }
    }
    // Asking for both files is fine; the scale then bears on the PNG alone.
    if (scaleGiven && request.png.empty()) {
        std::fprintf(err, "%s: --scale vazi samo uz --png\n", program);
        std::fflush(err);
        return false;
    }
    // Size and scale may each be in range while their product is not: 4096 at scale 2 gives 8192
    // and passes, 4097 gives 8194 and is refused. The message repeats the scale as it was typed.
    if (request.deviceSide() > largestPictureSize) {
        std::fprintf(err,
                     "%s: --size %d uz --scale %s daje sliku od %d piksela, a najvise je %d\n",
                     program, request.size, scaleText.c_str(), request.deviceSide(),
                     largestPictureSize);
        std::fflush(err);
        return false;
    }
    return true;
}
