/*
 * Reads a lesson, a text with one step per line, into LessonStep values, and writes a step back as
 * such a line. readLessonFile loads the bytes up to a size limit and hands them to parseLesson,
 * which cuts them into lines, checks length and encoding, and gives the lines that hold a step to
 * parseStep. One LessonStep is passed from line to line, which is how a step inherits from the one
 * before. The first error ends the reading, with a message in `error` and `steps` left empty.
 * Numbers with a fraction pass through decimalValue and decimalText, which must stay each other's
 * inverse.
 */
#include "lesson.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

std::string quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

std::string onLine(int line, const std::string& what)
{
    return "lekcija, red " + std::to_string(line) + ": " + what;
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Well-formed UTF-8: no stray continuation bytes, no overlong forms, no
// surrogates, nothing past U+10FFFF.
bool validUtf8(const std::string& text)
{
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        std::size_t more;
        unsigned lowest;  // the smallest second byte allowed
        unsigned highest;
        // The lead byte sets how many bytes follow and the range of the second. Stray continuation
        // bytes, 0xC0 and 0xC1 (overlong by nature) and anything from 0xF5 up match no branch and
        // reach the final else.
        if (c < 0x80) {
            ++i;
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
            more = 1, lowest = 0x80, highest = 0xBF;
        } else if (c == 0xE0) {
            // A second byte below 0xA0 would spell a value under U+0800, which fits in two bytes.
            more = 2, lowest = 0xA0, highest = 0xBF;
        } else if (c == 0xED) {
            // ED A0 would begin U+D800, the first surrogate, so the second byte stops at 0x9F.
            more = 2, lowest = 0x80, highest = 0x9F;
        } else if (c >= 0xE1 && c <= 0xEF) {
            more = 2, lowest = 0x80, highest = 0xBF;
        } else if (c == 0xF0) {
            more = 3, lowest = 0x90, highest = 0xBF;
        } else if (c >= 0xF1 && c <= 0xF3) {
            more = 3, lowest = 0x80, highest = 0xBF;
        } else if (c == 0xF4) {
            // F4 8F BF BF is U+10FFFF, the last code point.
            more = 3, lowest = 0x80, highest = 0x8F;
        } else {
            return false;
        }
        // The character needs more + 1 bytes from i. With a three-byte lead and two bytes left, 2
        // <= 2 refuses the text before the loop could read past its end.
        if (n - i <= more)
            return false;
        for (std::size_t k = 1; k <= more; ++k) {
            const unsigned b = static_cast<unsigned char>(text[i + k]);
            if (k == 1 ? (b < lowest || b > highest) : (b < 0x80 || b > 0xBF))
                return false;
        }
        i += more + 1;
    }
    return true;
}

// -?digits
bool isInteger(const std::string& text)
{
    // A lone "-" and an empty text both leave i at the end and are refused, so a text that passes
    // has at least one digit.
    std::size_t i = (!text.empty() && text[0] == '-') ? 1 : 0;
    if (i == text.size())
        return false;
    for (; i < text.size(); ++i)
        if (!isDigit(text[i]))
            return false;
    return true;
}

// The value of an isInteger text; the magnitude stops growing past any int,
// so however many digits it has it cannot overflow.
long long integerValue(const std::string& text)
{
    const bool negative = text[0] == '-';
    long long magnitude = 0;
    // Below 10^17 one more digit gives at most 10^18 - 1, which long long holds. Further digits
    // are dropped, but the result is by then far outside int, so range checks against int limits
    // still refuse it.
    for (std::size_t i = negative ? 1 : 0; i < text.size(); ++i)
        if (magnitude < 100000000000000000LL)
            magnitude = magnitude * 10 + (text[i] - '0');
    return negative ? -magnitude : magnitude;
}

// -?digits[.digits] to its nearest double; false when the text is not of
// that form or its value is beyond every double. The number goes to strtod
// as digits and an exponent, no point, so the C library's locale cannot
// change what it reads.
bool decimalValue(const std::string& text, double& value)
{
    std::string digits;
    std::size_t i = 0;
    if (i < text.size() && text[i] == '-')
        digits += text[i++];
    const std::size_t first = i;
    while (i < text.size() && isDigit(text[i]))
        digits += text[i++];
    // A digit is required on both sides of the point: ".5" fails here and "5." at the matching
    // test below.
    if (i == first)
        return false;
    long fractionDigits = 0;
    if (i < text.size() && text[i] == '.') {
        ++i;
        const std::size_t point = i;
        while (i < text.size() && isDigit(text[i]))
            digits += text[i++];
        if (i == point)
            return false;
        fractionDigits = static_cast<long>(i - point);
    }
    if (i != text.size())
        return false;
    // "-0.25" has become "-025" with two fraction digits, so strtod is given "-025e-2".
    digits += "e" + std::to_string(-fractionDigits);
    value = std::strtod(digits.c_str(), nullptr) + 0.0;  // -0 reads as 0, as written
    return std::isfinite(value);
}

// The shortest decimal, without an exponent, that decimalValue reads back
// to `value` (finite).
std::string decimalText(double value)
{
    // Negative zero equals 0.0 too, so it is written without a sign.
    if (value == 0.0)
        return "0";
    const std::string sign = value < 0.0 ? "-" : "";
    std::string digits;
    long exponent = 0;
    // 17 significant digits always read back to the same double.
    for (int precision = 1; precision <= 17; ++precision) {
        char printed[40];
        std::snprintf(printed, sizeof printed, "%.*e", precision - 1, value);
        // d.ddde±x: the point is whatever the locale prints between digits.
        digits.clear();
        const char* c = printed;
        for (; *c != '\0' && *c != 'e'; ++c)
            if (isDigit(*c))
                digits += *c;
        exponent = *c == 'e' ? std::strtol(c + 1, nullptr, 10) : 0;
        // The digits are read back as a whole number, so the exponent drops by one less than their
        // count: "25" with exponent -1 becomes "25e-2".
        const std::string back = sign + digits + "e" +
                                 std::to_string(exponent - static_cast<long>(digits.size()) + 1);
        if (std::strtod(back.c_str(), nullptr) == value)
            break;
    }
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    // The exponent is turned into a place for the point. 0.05 has before = -1, giving "0." then
    // one zero then "5"; 1500 has digits "15" and before = 4, so two zeros follow; 12.5 has before
    // = 2 and is split as "12" and "5".
    const long before = exponent + 1;  // digits before the point
    const long count = static_cast<long>(digits.size());
    if (before <= 0)
        return sign + "0." + std::string(static_cast<std::size_t>(-before), '0') + digits;
    if (before >= count)
        return sign + digits + std::string(static_cast<std::size_t>(before - count), '0');
    return sign + digits.substr(0, before) + "." + digits.substr(before);
}

std::string trimmed(const std::string& text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

// The order must match enum Key below: parseStep uses the index of the name it finds here as the
// Key. A new key goes in the same place in both, ahead of keyCount, which sizes parseStep's arrays
// and ends its search.
const char* const keys[] = {"level", "orientation", "zoom", "x", "y", "colors", "numbers",
                            "copies", "point", "change", "t", "pen", "zoomcopy"};
enum Key {
    levelKey, orientationKey, zoomKey, xKey, yKey, coloursKey, numbersKey, copiesKey, pointKey,
    changeKey, tKey, penKey, zoomCopyKey, keyCount
};

// One step's line (not blank, not a comment) into `step`, which holds the
// step before's level and orientation, or none (`first`). An error is the
// message without its line.
bool parseStep(const std::string& text, const LessonRules& rules, bool first, LessonStep& step,
               std::string& error)
{
    // The first bar divides settings from caption; later bars belong to the caption. A bar may
    // open or close the line, but a neighbouring character must be a blank, so "point=4|text" is
    // refused.
    std::size_t bar = text.find('|');
    std::string words = text;
    std::string caption;
    if (bar != std::string::npos) {
        if ((bar > 0 && !isBlank(text[bar - 1])) ||
            (bar + 1 < text.size() && !isBlank(text[bar + 1]))) {
            error = "oko \"|\" mora biti razmak";
            return false;
        }
        words = text.substr(0, bar);
        caption = trimmed(text.substr(bar + 1));
    }

    // Words are first gathered by key and judged afterwards, so their order in the line does not
    // matter and the checks between keys can see them all.
    bool given[keyCount] = {};
    std::string value[keyCount];
    std::size_t i = 0;
    while (i < words.size()) {
        if (isBlank(words[i])) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < words.size() && !isBlank(words[end]))
            ++end;
        const std::string word = words.substr(i, end - i);
        i = end;
        const std::size_t equals = word.find('=');
        // Without "=" the whole word is the name, so an unknown word is reported as unknown before
        // a missing value is considered. The first "=" divides; any later one stays in the value.
        const std::string name = word.substr(0, equals);
        int key = 0;
        while (key < keyCount && name != keys[key])
            ++key;
        if (key == keyCount) {
            error = "nepoznata rec " + quoted(word);
            return false;
        }
        if (equals == std::string::npos) {
            error = "uz " + quoted(name) + " nedostaje \"=\" i vrednost";
            return false;
        }
        if (given[key]) {
            error = quoted(name) + " je dat dva puta";
            return false;
        }
        given[key] = true;
        value[key] = word.substr(equals + 1);
    }

    // Only level and orientation carry over from the step before.
    const int line = step.line;
    const int lastLevel = step.level;
    const char lastOrientation = step.orientation;
    step = LessonStep{};
    step.line = line;
    step.level = lastLevel;
    step.orientation = lastOrientation;
    step.caption = caption;

    const auto bounds = [](int lowest, int highest) {
        return "izvan granica " + std::to_string(lowest) + " do " + std::to_string(highest);
    };
    if (given[levelKey]) {
        if (!isInteger(value[levelKey])) {
            error = "\"level\" mora biti ceo broj";
            return false;
        }
        // The comparison is made in long long and the cast to int follows it, so a number too long
        // for int is reported as out of bounds instead of wrapping into range.
        const long long n = integerValue(value[levelKey]);
        if (n < rules.lowestLevel || n > rules.highestLevel) {
            error = "nivo " + value[levelKey] + " je " + bounds(rules.lowestLevel, rules.highestLevel);
            return false;
        }
        step.level = static_cast<int>(n);
    }
    if (given[orientationKey]) {
        if (!rules.hasOrientation) {
            error = "ovaj program nema \"orientation\"";
            return false;
        }
        const std::string& letter = value[orientationKey];
        if (letter != "L" && letter != "R" && letter != "U" && letter != "D") {
            error = "\"orientation\" mora biti L, R, U ili D";
            return false;
        }
        step.orientation = letter[0];
    }
    if (given[zoomKey]) {
        if (!isInteger(value[zoomKey])) {
            error = "\"zoom\" mora biti ceo broj";
            return false;
        }
        const long long n = integerValue(value[zoomKey]);
        if (n < rules.zoomLowest || n > rules.zoomHighest) {
            error = "uvecanje " + value[zoomKey] + " je " + bounds(rules.zoomLowest, rules.zoomHighest);
            return false;
        }
        step.zoom = static_cast<int>(n);
    }
    for (const int key : {xKey, yKey}) {
        if (!given[key])
            continue;
        // The centre has no bounds here: whatever finite number decimalValue accepts is taken.
        double& centre = key == xKey ? step.x : step.y;
        if (!decimalValue(value[key], centre)) {
            error = quoted(keys[key]) + " mora biti decimalni broj sa tackom, kao -0.25";
            return false;
        }
    }
    for (const int key : {coloursKey, numbersKey, copiesKey}) {
        if (!given[key])
            continue;
        if (value[key] != "0" && value[key] != "1") {
            error = quoted(keys[key]) + " mora biti 0 ili 1";
            return false;
        }
        (key == coloursKey ? step.colours : key == numbersKey ? step.numbers : step.copies) =
            value[key] == "1";
    }
    if (given[pointKey]) {
        // isInteger has to come first, because integerValue relies on its form; an empty value
        // stops there.
        if (!isInteger(value[pointKey]) || integerValue(value[pointKey]) < 0 ||
            integerValue(value[pointKey]) > lessonPointSteps) {
            error = "\"point\" mora biti ceo broj od 0 do " + std::to_string(lessonPointSteps);
            return false;
        }
        step.point = static_cast<int>(integerValue(value[pointKey]));
    }
    if (given[changeKey]) {
        if (value[changeKey] != "up" && value[changeKey] != "down") {
            error = "\"change\" mora biti up ili down";
            return false;
        }
        step.motion = value[changeKey] == "up" ? LessonStep::Motion::changeUp
                                            : LessonStep::Motion::changeDown;
    }
    if (given[tKey]) {
        if (!decimalValue(value[tKey], step.t) || step.t < 0.0 || step.t > 1.0) {
            error = "\"t\" mora biti broj od 0 do 1";
            return false;
        }
    }
    // This shares step.t and step.motion with "change". The test further down refuses the two
    // together, so a step that is accepted has not had one overwrite the other.
    if (given[zoomCopyKey]) {
        if (!decimalValue(value[zoomCopyKey], step.t) || step.t < 0.0 || step.t > 1.0) {
            error = "\"zoomcopy\" mora biti broj od 0 do 1";
            return false;
        }
        step.motion = LessonStep::Motion::zoomCopy;
    }
    if (given[penKey]) {
        // The sign test refuses "-0" as well, and isInteger before it guarantees a first character
        // to look at. The upper limit depends on the level's segment count and is tested last.
        if (!isInteger(value[penKey]) || value[penKey][0] == '-') {
            error = "\"pen\" mora biti ceo broj, 0 ili veci";
            return false;
        }
        step.motion = LessonStep::Motion::pen;
    }

    // The first step has no earlier one to inherit from, so what later steps may leave out must be
    // given here.
    if (first && !given[levelKey]) {
        error = "prvi korak mora dati nivo";
        return false;
    }
    if (first && rules.hasOrientation && !given[orientationKey]) {
        error = "prvi korak mora dati orijentaciju";
        return false;
    }
    // A step holds a single motion, so pen, change and zoomcopy exclude one another; these tests
    // look at `given`, since step.motion shows just the last one set.
    if (given[penKey] && given[changeKey]) {
        error = "\"pen\" i \"change\" ne idu zajedno";
        return false;
    }
    if (given[zoomCopyKey] && (given[changeKey] || given[penKey])) {
        error = "\"zoomcopy\" ne ide uz \"change\" ni uz \"pen\"";
        return false;
    }
    if (given[zoomCopyKey]) {
        // zoomcopy arrives at the step's level from the one above it, which must exist too: with a
        // highest level of 8, "level=8 zoomcopy=0.5" is refused because it would start from 9.
        // long long keeps the + 1 from overflowing.
        const long long from = static_cast<long long>(step.level) + 1;
        if (from > rules.highestLevel) {
            error = quoted("zoomcopy=" + value[zoomCopyKey]) + " stize na nivo " +
                    std::to_string(step.level) + " sa nivoa " + std::to_string(from) + ", " +
                    bounds(rules.lowestLevel, rules.highestLevel);
            return false;
        }
    }
    if (given[tKey] && !given[changeKey]) {
        error = "\"t\" ide samo uz \"change\"";
        return false;
    }
    if (given[changeKey] && !given[tKey]) {
        error = "uz \"change\" mora biti i \"t\"";
        return false;
    }
    if (given[changeKey]) {
        const bool up = step.motion == LessonStep::Motion::changeUp;
        // "up" arrives from one level lower and "down" from one higher. With a lowest level of 0,
        // "level=0 change=up" would start from -1 and is refused.
        const long long from = static_cast<long long>(step.level) + (up ? -1 : 1);
        if (from < rules.lowestLevel || from > rules.highestLevel) {
            error = quoted("change=" + value[changeKey]) + " stize na nivo " +
                    std::to_string(step.level) + " sa nivoa " + std::to_string(from) + ", " +
                    bounds(rules.lowestLevel, rules.highestLevel);
            return false;
        }
    }
    if (given[penKey]) {
        // step.level is settled by now, whether given or inherited. k is not negative, so the cast
        // keeps its value, and k equal to the segment count, the whole curve, is allowed.
        const std::size_t segments = rules.segmentsAt(step.level);
        const long long k = integerValue(value[penKey]);
        if (static_cast<unsigned long long>(k) > segments) {
            error = "\"pen\" " + value[penKey] + " je vise od " + std::to_string(segments) +
                    " duzi krive nivoa " + std::to_string(step.level);
            return false;
        }
        step.penSegments = static_cast<std::size_t>(k);
    }
    return true;
}

}  // namespace

bool parseLesson(const std::string& text, const LessonRules& rules,
                 std::vector<LessonStep>& steps, std::string& error)
{
    steps.clear();
    static const std::string bom = "\xEF\xBB\xBF";
    // A byte order mark is skipped at the very start only; left in, it would become part of the
    // first word and make it unknown.
    std::size_t start = text.compare(0, bom.size(), bom) == 0 ? bom.size() : 0;
    // Declared outside the loop so that parseStep finds the previous step's level and orientation
    // in it.
    LessonStep step;
    for (int line = 1; start < text.size(); ++line) {
        // A last line without a newline runs to the end of the text; start then passes text.size()
        // and the loop ends.
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string content = text.substr(start, end - start);
        start = end + 1;
        // Lines ending in CR LF are accepted; a CR left in place would stick to the last value or
        // the caption.
        if (!content.empty() && content.back() == '\r')
            content.pop_back();

        // The length, in bytes without the line ending, and the encoding are checked before
        // comments are skipped, so comment lines must meet both rules too.
        if (content.size() > lessonLongestLine) {
            error = onLine(line, "red je duzi od " + std::to_string(lessonLongestLine) + " bajtova");
            steps.clear();
            return false;
        }
        if (!validUtf8(content)) {
            error = onLine(line, "red nije ispravan UTF-8");
            steps.clear();
            return false;
        }
        const std::size_t firstSeen = content.find_first_not_of(" \t");
        // "#" makes a comment when it is the first character after blanks; further along it is
        // ordinary text.
        if (firstSeen == std::string::npos || content[firstSeen] == '#')
            continue;
        // Tested when one more step turns up, so exactly lessonMostSteps steps pass, and blank or
        // comment lines may still follow them.
        if (steps.size() == lessonMostSteps) {
            error = onLine(line, "vise od " + std::to_string(lessonMostSteps) + " koraka");
            steps.clear();
            return false;
        }
        step.line = line;
        std::string what;
        // steps.empty() marks the first step, not the first line, so comments may stand above it.
        if (!parseStep(content, rules, steps.empty(), step, what)) {
            error = onLine(line, what);
            steps.clear();
            return false;
        }
        steps.push_back(step);
    }
    if (steps.empty()) {
        error = "lekcija nema nijedan korak";
        return false;
    }
    return true;
}

bool readLessonFile(const std::string& path, const LessonRules& rules,
                    std::vector<LessonStep>& steps, std::string& error)
{
    steps.clear();
    const std::string unreadable = "lekcija " + quoted(path) + " ne moze da se procita";
    // Binary mode hands over the bytes as stored; parseLesson deals with CR itself.
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        error = unreadable;
        return false;
    }
    std::string text;
    char chunk[65536];
    std::size_t got;
    // Reading goes on while the size is at most the limit, so a file of exactly that size passes
    // and a larger one is noticed after at most one chunk too many, without loading all of it.
    while (text.size() <= lessonLargestFile &&
           (got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        text.append(chunk, got);
    // The error flag belongs to the open stream, so it is read before fclose. fread returns 0 both
    // at the end and on failure, and this tells them apart.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        error = unreadable;
        return false;
    }
    if (text.size() > lessonLargestFile) {
        error = "lekcija " + quoted(path) + " je veca od " +
                std::to_string(lessonLargestFile >> 20) + " MiB";
        return false;
    }
    return parseLesson(text, rules, steps, error);
}

std::string lessonLine(const LessonStep& step, const LessonRules& rules)
{
    // The level is written even when the step before had the same one, so the line does not lean
    // on its predecessor. The optional settings below are left out when they are zero, off or
    // empty.
    std::string line = "level=" + std::to_string(step.level);
    if (rules.hasOrientation && step.orientation != 0)
        line += std::string(" orientation=") + step.orientation;
    if (step.zoom != 0)
        line += " zoom=" + std::to_string(step.zoom);
    if (step.x != 0.0)
        line += " x=" + decimalText(step.x);
    if (step.y != 0.0)
        line += " y=" + decimalText(step.y);
    if (step.colours)
        line += " colors=1";
    if (step.numbers)
        line += " numbers=1";
    if (step.copies)
        line += " copies=1";
    // 0 is a place on the curve and has to be written, so a negative number stands for no point.
    if (step.point >= 0)
        line += " point=" + std::to_string(step.point);
    switch (step.motion) {
    case LessonStep::Motion::none:
        break;
    case LessonStep::Motion::changeUp:
    case LessonStep::Motion::changeDown:
        line += step.motion == LessonStep::Motion::changeUp ? " change=up" : " change=down";
        // t is written even when it is 0, because parseStep refuses "change" without it.
        line += " t=" + decimalText(step.t);
        break;
    case LessonStep::Motion::pen:
        line += " pen=" + std::to_string(step.penSegments);
        break;
    case LessonStep::Motion::zoomCopy:
        line += " zoomcopy=" + decimalText(step.t);
        break;
    }
    // The blanks around the bar are the ones parseStep insists on.
    if (!step.caption.empty())
        line += " | " + step.caption;
    return line;
}
