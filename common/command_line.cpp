#include "command_line.h"

#include "animation.h"
#include "key_table.h"
#include "sheet_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

// What both programs' usage texts end with: the keys after the arrow keys and
// Esc (the keys' table's lines, then the word on capitals), the mouse and the
// options are the same in both.
const char* const sharedHelp =
    "  Slova A, P, B, I i H su velika: sa Shift ili Caps Lock.\n"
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
    "                   (decimalni broj od 1 do 8, na primer 2 ili 1.5); bez slike\n"
    "                   prozor crta u toj razmeri umesto u razmeri ekrana\n"
    "  --morph T        slika promene nivoa, T puta od unetog nivoa ka sledecem\n"
    "                   (decimalni broj od 0 do 1)\n"
    "  --color          kriva obojena po polozaju\n"
    "  --lesson DATOTEKA igra lekciju iz datoteke: njen prvi korak odgovara na\n"
    "                   pitanja, PageDown i PageUp vode od koraka do koraka\n"
    "  --step N         uz --lesson i --png ili --svg: slika koraka N, sa natpisom\n"
    "  --animate DATOTEKA posle pitanja upisuje promenu od unetog nivoa ka\n"
    "                   sledecem kao animaciju GIF ili WebP (po nastavku .gif ili\n"
    "                   .webp), 20 slika u sekundi, bez prozora; uz --size, --scale\n"
    "                   i --color kao PNG; uz --lesson celu lekciju, korak po korak\n"
    "  --pen            uz --animate: pero crta celu krivu za oko 8 sekundi\n"
    "  --sheet OD-DO    uz --png ili --svg: nivoi od OD do DO jedan pored drugog,\n"
    "                   svaki u svom polju velicine --size, sa natpisom nivoa i\n"
    "                   njegovih brojeva\n"
    "Opcije sa jednom crtom idu alatu GLUT, na primer -display ime; nepoznata\n"
    "opcija sa dve crte je greska. Opcija -geometry nema dejstva: prozor se\n"
    "uvek otvara u istoj velicini i na istom mestu.\n";

}  // namespace

bool answerOwnOption(int argc, char** argv, const char* program, const char* help,
                     std::FILE* out)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::fputs(help, out);
            for (const KeyRow* row = keyRowsBegin(); row != keyRowsEnd(); ++row)
                if (row->usage)
                    std::fputs(row->usage, out);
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
    for (const char* known : {"--help", "--version", "--color", "--pen"})
        if (std::strcmp(argument, known) == 0)
            return false;
    return true;
}

// A decimal number from `low` to `high`, whole numbers: digits, and a point
// with digits after it if any; nothing else. Whether it lies between them is
// read from the digits themselves, however many there are, so that no
// rounding takes a number in or out.
bool parseDecimal(const std::string& text, int low, int high, double& number)
{
    const std::size_t point = text.find('.');
    const std::string whole = text.substr(0, point);
    const std::string fraction = point == std::string::npos ? "" : text.substr(point + 1);
    const auto digits = [](const std::string& part) {
        return !part.empty() && part.find_first_not_of("0123456789") == std::string::npos;
    };
    if (!digits(whole) || (point != std::string::npos && !digits(fraction)))
        return false;
    // The whole part's value, once past the leading zeros; any more than
    // three digits are more than either bound.
    const std::size_t first = whole.find_first_not_of('0');
    const std::string significant = first == std::string::npos ? "" : whole.substr(first);
    if (significant.size() > 3)
        return false;
    const int wholeValue = significant.empty() ? 0 : std::atoi(significant.c_str());
    const bool fractionZero = fraction.find_first_not_of('0') == std::string::npos;
    // low <= whole.fraction <= high, the bounds being whole numbers.
    if (wholeValue < low || wholeValue > high || (wholeValue == high && !fractionZero))
        return false;
    // The nearest double: digits past its precision may round a number
    // just inside a bound onto it, never past it.
    number = std::strtod(text.c_str(), nullptr);
    return true;
}

// A user's value as a message shows it: at most its first 40 characters (a
// UTF-8 sequence counts as one), "..." where it was cut, and a line end or
// another control character written as an escape, so that the message stays
// one short line.
std::string shown(const std::string& value)
{
    constexpr std::size_t longest = 40;
    std::string text;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(value[i]);
        const bool continuation = (c & 0xC0) == 0x80;
        if (!continuation && characters++ == longest)
            return text + "...";
        if (c == '\n') {
            text += "\\n";
        } else if (c == '\r') {
            text += "\\r";
        } else if (c == '\t') {
            text += "\\t";
        } else if (c < 0x20 || c == 0x7F) {
            const char* hex = "0123456789abcdef";
            text += "\\x";
            text += hex[c >> 4];
            text += hex[c & 0xF];
        } else {
            text += static_cast<char>(c);
        }
    }
    return text;
}

// The options of the programs' own that take a value, and the flag.
constexpr const char* valueOptions[] = {"--png", "--svg", "--size", "--scale", "--morph",
                                        "--lesson", "--step", "--animate", "--sheet"};
constexpr const char* flagOptions[] = {"--color", "--pen"};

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

bool readExportRequest(int argc, char** argv, const char* program, int windowSize,
                       ExportRequest& request, std::FILE* err)
{
    request = ExportRequest{};
    request.size = windowSize;
    bool sizeGiven = false;
    bool scaleGiven = false;
    std::string scaleText;
    std::vector<std::string> given;
    const auto usageError = [err](const std::string& line) {
        std::fputs(line.c_str(), err);
        std::fflush(err);
        return false;
    };
    const std::string name = program;
    for (int i = 1; i < argc; ++i) {
        std::string value;
        bool missing = false;
        const char* option = nullptr;
        for (const char* flag : flagOptions)
            if (std::strcmp(argv[i], flag) == 0)
                option = flag;
        if (!option) {
            for (const char* candidate : valueOptions)
                if (optionValue(argc, argv, i, candidate, value, missing)) {
                    option = candidate;
                    break;
                }
        }
        if (!option) {
            if (takesValueForToolkit(argv[i]) && i + 1 < argc) {
                ++i;  // the toolkit's value, whatever it looks like
                continue;
            }
            if (!unknownLongOption(argv[i]))
                continue;
            return usageError(name + ": nepoznata opcija '" + shown(argv[i]) +
                              "' (opcije navodi " + name + " --help)\n");
        }
        // Given twice, an option would leave one of its values unused.
        if (std::find(given.begin(), given.end(), option) != given.end())
            return usageError(name + ": opcija " + option + " sme se navesti samo jednom\n");
        given.emplace_back(option);
        if (std::strcmp(option, "--color") == 0 || std::strcmp(option, "--pen") == 0) {
            if (option == flagOptions[0])
                request.colour = true;
            else
                request.pen = true;
            continue;
        }
        if (missing)
            return usageError(name + ": opciji " + option + " nedostaje vrednost\n");
        if (std::strcmp(option, "--lesson") == 0) {
            request.lesson = value;
        } else if (std::strcmp(option, "--sheet") == 0) {
            // FROM-TO: two whole numbers of at most two digits, the first no
            // larger; the program's own bounds are checked after the dialogue.
            const std::size_t dash = value.find('-');
            const std::string from = value.substr(0, dash);
            const std::string to = dash == std::string::npos ? "" : value.substr(dash + 1);
            const auto level = [](const std::string& digits) {
                return !digits.empty() && digits.size() <= 2 &&
                               digits.find_first_not_of("0123456789") == std::string::npos
                           ? std::atoi(digits.c_str())
                           : -1;
            };
            if (level(from) < 0 || level(to) < 0 || level(from) > level(to))
                return usageError(name + ": --sheet trazi nivoe OD-DO, na primer 1-4, a ne '" +
                                  shown(value) + "'\n");
            request.sheetFrom = level(from);
            request.sheetTo = level(to);
        } else if (std::strcmp(option, "--animate") == 0) {
            if (!animationFormatOf(value))
                return usageError(name + ": --animate trazi datoteku .gif ili .webp, a ne '" +
                                  shown(value) + "'\n");
            request.animate = value;
        } else if (std::strcmp(option, "--step") == 0) {
            char* end = nullptr;
            const long step = std::strtol(value.c_str(), &end, 10);
            if (value.empty() || *end != '\0' || value[0] == '+' || value[0] == '-' ||
                step < 1 || step > 1000)
                return usageError(name + ": --step mora biti ceo broj od 1 do 1000, a ne '" +
                                  shown(value) + "'\n");
            request.step = static_cast<int>(step);
        } else if (std::strcmp(option, "--png") == 0) {
            request.png = value;
        } else if (std::strcmp(option, "--svg") == 0) {
            request.svg = value;
        } else if (std::strcmp(option, "--morph") == 0) {
            if (!parseDecimal(value, 0, 1, request.morph))
                return usageError(name + ": --morph mora biti decimalni broj od 0 do 1, a ne '" +
                                  shown(value) + "'\n");
        } else if (std::strcmp(option, "--scale") == 0) {
            if (!parseDecimal(value, 1, largestScale, request.scale))
                return usageError(name + ": --scale mora biti decimalni broj od 1 do " +
                                  std::to_string(largestScale) + ", a ne '" + shown(value) +
                                  "'\n");
            scaleGiven = true;
            scaleText = value;
        } else if (parsePictureSize(value, request.size)) {
            sizeGiven = true;
        } else {
            return usageError(name + ": --size mora biti ceo broj od " +
                              std::to_string(smallestPictureSize) + " do " +
                              std::to_string(largestPictureSize) + ", a ne '" + shown(value) +
                              "'\n");
        }
    }
    // An animation takes the place of the pictures, and goes through the
    // whole change itself.
    if (request.pen && !request.animated())
        return usageError(name + ": --pen vazi samo uz --animate\n");
    if (request.animated() && request.wanted())
        return usageError(name + ": --animate ne ide uz --png ni --svg\n");
    if (request.animated() && request.morph >= 0.0)
        return usageError(name + ": --animate prolazi celu promenu, bez --morph\n");
    // A lesson's animation takes the pen and the colours from its steps.
    if (request.animated() && !request.lesson.empty() && (request.pen || request.colour))
        return usageError(name + ": --animate uz --lesson uzima pero i boje iz koraka, bez --pen i --color\n");
    if (request.sheet() && !request.wanted())
        return usageError(name + ": --sheet vazi samo uz --png ili --svg\n");
    if (request.sheet() && (request.morph >= 0.0 || !request.lesson.empty()))
        return usageError(name + ": --sheet ne ide uz --morph ni --lesson\n");
    if (sizeGiven && !request.wanted() && !request.animated())
        return usageError(name + ": --size vazi samo uz --png ili --svg\n");
    for (const auto& [wanted, option] : {std::pair{request.morph >= 0.0, "--morph"},
                                         std::pair{request.colour, "--color"}}) {
        if (wanted && !request.wanted() && !request.animated())
            return usageError(name + ": " + option + " vazi samo uz --png ili --svg\n");
    }
    if (request.step > 0 && (request.lesson.empty() || !request.wanted()))
        return usageError(name + ": --step vazi samo uz --lesson i --png ili --svg\n");
    if (!request.lesson.empty() && request.wanted() && request.step == 0)
        return usageError(name + ": --lesson uz --png ili --svg trazi --step N\n");
    if (request.step > 0 && (request.morph >= 0.0 || request.colour))
        return usageError(name + ": --step uzima promenu i boje iz koraka, bez --morph i --color\n");
    // Without a picture at all, the window takes the scale.
    if (scaleGiven && request.png.empty() && !request.animated() && request.wanted())
        return usageError(name + ": --scale vazi samo uz --png\n");
    request.scaleGiven = scaleGiven;
    if (request.deviceSide() > largestPictureSize)
        return usageError(name + ": --size " + std::to_string(request.size) + " uz --scale " +
                          shown(scaleText) + " daje sliku od " +
                          std::to_string(request.deviceSide()) + " piksela, a najvise je " +
                          std::to_string(largestPictureSize) + "\n");
    if (request.sheet()) {
        const SheetLayout sheet = sheetLayout(request.sheetTo - request.sheetFrom + 1,
                                              request.deviceSide(), request.scale);
        if (sheet.width > largestPictureSize || sheet.height > largestPictureSize)
            return usageError(name + ": --sheet " + std::to_string(request.sheetFrom) + "-" +
                              std::to_string(request.sheetTo) + " daje sliku od " +
                              std::to_string(sheet.width) + "x" + std::to_string(sheet.height) +
                              " piksela, a najvise je " + std::to_string(largestPictureSize) +
                              "\n");
    }
    return true;
}
