/*
 * Checks the lesson reader and writer on texts held in tables, on files in a temporary folder and
 * on two lessons that ship. A table row pairs a text with the steps or the error message expected
 * from it, and parseLesson runs under the rules of one of the two programs, so one grammar is
 * tried with different level bounds, segment counts and need for an orientation. Expected steps
 * are built with the chained setters of Step, and both sides are turned into text by describe
 * before they are compared. Written lines are parsed again behind an unrelated step, which shows
 * that a line holds its whole state by itself.
 */
#include "common/lesson.h"
#include "flakeview/koch.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

// The programs name their globals alike (the level, the pen, the bounds),
// so one executable holds one program's geometry: flakeview's is linked, and
// fillview's bounds are read inside a namespace of their own. Its segment
// count is the one fillview/hilbert.h gives: 4^n - 1, none at n <= 0.
namespace fill {
#include "fillview/console.h"
}

namespace {

// Used as the segment count in fillRules, so it sets the largest pen value there: level 3 gives 64
// - 1 = 63, which a good lesson below reaches, and level 0 gives 0, so pen=1 is refused there.
std::size_t hilbertSegments(int n)
{
    // The formula alone would already give 0 at n = 0; the test is needed for negative n, where
    // the shift would be undefined. Starting from a std::size_t makes the shift as wide as the
    // result instead of as wide as an int.
    return n <= 0 ? 0 : (std::size_t{1} << (2 * n)) - 1;
}

}  // namespace

namespace {

// Any window allows at least this many notches in (common/view.h): a
// lesson within it plays alike everywhere.
constexpr int zoomDeepest = 10;

// In order: no orientation, the lowest and highest level, the lowest and highest zoom, and the
// function that counts a level's segments. The expected messages spell these bounds out as 0 to 10
// for both level and zoom, so a changed bound needs its messages changed too.
const LessonRules flakeRules = {false, lowestLevel, highestLevel, 0, zoomDeepest,
                                snowflakeSegments};
// Here an orientation is required in the first step and the levels end at 8, so level=9 is good
// for neither a step nor the start of a change, though flakeRules would take it.
const LessonRules fillRules = {true, fill::lowestLevel, fill::highestLevel, 0, zoomDeepest,
                               hilbertSegments};

using Motion = LessonStep::Motion;

// Every field, so that a failed comparison shows which one differs.
std::string describe(const LessonStep& s)
{
    // Indexed by the numeric value of the motion, so the names must stay in the order of the
    // Motion enum and there must be one for each enumerator; a new motion without a name here
    // would read past the end.
    static const char* const motions[] = {"none", "changeUp", "changeDown", "pen", "zoomCopy"};
    // Holds the fields of bounded length. The caption can be thousands of bytes, so it is appended
    // afterwards as a string and cannot be cut off by this buffer.
    char text[400];
    // Seventeen significant digits tell any two different doubles apart, so equal text means equal
    // values. The sign of a zero is printed as well: the case with y=-0.0 expects a plain 0, and a
    // negative zero would show up as "-0" and fail.
    std::snprintf(text, sizeof text,
                  "line %d level %d orientation %d zoom %d x %.17g y %.17g colours %d "
                  "numbers %d copies %d point %d motion %s t %.17g pen %llu caption ",
                  s.line, s.level, s.orientation, s.zoom, s.x, s.y, s.colours, s.numbers,
                  s.copies, s.point,
                  motions[static_cast<int>(s.motion)], s.t,
                  static_cast<unsigned long long>(s.penSegments));
    // The quotes make an empty caption and blanks at its ends visible, which matters for the cases
    // on trimming.
    return text + ("\"" + s.caption + "\"");
}

// One step to a line, so that a missing or extra step stands out in the failure message, and two
// lists compare equal just when their steps agree in number, order and fields.
std::string describe(const std::vector<LessonStep>& steps)
{
    std::string text;
    for (const LessonStep& s : steps)
        text += describe(s) + "\n";
    return text;
}

// A step built a field at a time, the rest at its default.
struct Step {
    LessonStep s;
    // An orientation of 0 means that none is set, as in the steps read under flakeRules.
    Step(int line, int level, char orientation = 0)
    {
        s.line = line;
        s.level = level;
        s.orientation = orientation;
    }
    // This setter and those below assign, then return *this through the comma operator, so calls
    // can be chained. The reference is to a temporary in the tables, good until the end of the
    // full expression, so the step or its s must be copied there and then.
    Step& zoom(int n) { return s.zoom = n, *this; }
    Step& at(double x, double y) { return s.x = x, s.y = y, *this; }
    Step& colours() { return s.colours = true, *this; }
    Step& numbers() { return s.numbers = true, *this; }
    Step& copies() { return s.copies = true, *this; }
    // Point 0 is a real point and differs from no point at all: the writer's cases expect
    // "point=0" for the one and no such word for the other.
    Step& point(int k) { return s.point = k, *this; }
    // Serves zoomCopy as well, whose value is kept in t. The step's level is the one arrived at:
    // changeUp at level 1 starts from level 0, while changeDown and zoomCopy at level 9 start from
    // level 10.
    Step& change(Motion m, double t) { return s.motion = m, s.t = t, *this; }
    // The pen is a motion like the changes, so the later of change and pen in a chain wins; the
    // parser refuses a line that has both.
    Step& pen(std::size_t k) { return s.motion = Motion::pen, s.penSegments = k, *this; }
    Step& caption(const std::string& c) { return s.caption = c, *this; }
};

struct GoodLesson {
    const char* name;
    // Points to one of the constant rules above, which outlive the table.
    const LessonRules* rules;
    std::string text;
    std::vector<Step> steps;
};

TEST(Lesson, ReadsGoodLessons)
{
    // Several cases sit right on a limit. A pen of 48 is the whole snowflake at level 2, 3 * 4 * 4
    // segments, and 3 is the whole of level 0. Changes and copy zooms are tried where the level
    // they start from is the last one allowed, as level=9 with zoomcopy starting from 10. Where a
    // second line leaves a key out, the expected step shows that level and orientation are kept
    // and the rest falls back to its default.
    const GoodLesson cases[] = {
        {"one level", &flakeRules, "level=3\n", {Step(1, 3)}},
        {"every key", &flakeRules,
         "level=2 zoom=4 x=-0.25 y=1.5 colors=1 numbers=1 | Naslov\n",
         {Step(1, 2).zoom(4).at(-0.25, 1.5).colours().numbers().caption("Naslov")}},
        {"level carries over, the rest does not", &flakeRules,
         "level=4 numbers=1 colors=1 zoom=3\nzoom=2\n| samo natpis\n",
         {Step(1, 4).numbers().colours().zoom(3), Step(2, 4).zoom(2),
          Step(3, 4).caption("samo natpis")}},
        {"orientation carries over", &fillRules,
         "orientation=U level=2\nlevel=3\norientation=L\n",
         {Step(1, 2, 'U'), Step(2, 3, 'U'), Step(3, 3, 'L')}},
        {"BOM, CRLF, comments and blank lines", &flakeRules,
         "\xEF\xBB\xBF# komentar\r\n\r\n \t \r\nlevel=1\r\n  # jos jedan | level=9\r\n"
         "level=2 | Dva\r\n",
         {Step(4, 1), Step(6, 2).caption("Dva")}},
        {"Serbian caption, '|' inside, blanks trimmed", &flakeRules,
         "level=1\t|   Čćđšž ČĆĐŠŽ | a|b \t\n",
         {Step(1, 1).caption("Čćđšž ČĆĐŠŽ | a|b")}},
        {"empty caption", &flakeRules, "level=1 |\n", {Step(1, 1)}},
        {"blanks around and between words, no final line end", &flakeRules,
         " \tlevel=5\t\tzoom=1  ", {Step(1, 5).zoom(1)}},
        {"decimals", &flakeRules, "level=0 x=007.500 y=-0.0 zoom=0\nlevel=0 x=-12 y=0.1",
         {Step(1, 0).at(7.5, 0.0), Step(2, 0).at(-12.0, 0.1)}},
        {"changes at both ends of the bounds", &flakeRules,
         "level=1 change=up t=0.25\nlevel=0 change=down t=1\nlevel=10 change=up t=0\n"
         "level=9 change=down t=0.5",
         {Step(1, 1).change(Motion::changeUp, 0.25), Step(2, 0).change(Motion::changeDown, 1.0),
          Step(3, 10).change(Motion::changeUp, 0.0),
          Step(4, 9).change(Motion::changeDown, 0.5)}},
        {"pen from none to every segment, at the level carried over", &flakeRules,
         "level=2 pen=0\npen=48\nlevel=0 pen=3",
         {Step(1, 2).pen(0), Step(2, 2).pen(48), Step(3, 0).pen(3)}},
        {"copies and the point, at both ends of its range, not carried over", &flakeRules,
         "level=2 copies=1 point=0\npoint=12 copies=0\nlevel=3",
         {Step(1, 2).copies().point(0), Step(2, 2).point(12), Step(3, 3)}},
        {"the point along a change", &fillRules, "orientation=U level=3 change=up t=0.5 point=6",
         {Step(1, 3, 'U').change(Motion::changeUp, 0.5).point(6)}},
        {"pen on the Hilbert curve", &fillRules, "orientation=D level=3 pen=63 colors=1",
         {Step(1, 3, 'D').pen(63).colours()}},
        {"zooms into a copy at both ends of T and of the levels", &flakeRules,
         "level=0 zoomcopy=0\nlevel=9 zoomcopy=1 numbers=1\nlevel=4 zoomcopy=0.35 point=6",
         {Step(1, 0).change(Motion::zoomCopy, 0.0),
          Step(2, 9).change(Motion::zoomCopy, 1.0).numbers(),
          Step(3, 4).change(Motion::zoomCopy, 0.35).point(6)}},
    };
    for (const GoodLesson& c : cases) {
        // Unwraps the builders, since describe takes plain steps.
        std::vector<LessonStep> expected;
        for (const Step& s : c.steps)
            expected.push_back(s.s);
        std::vector<LessonStep> steps;
        std::string error;
        // A failed expectation does not end the test, so the remaining cases still run; the case's
        // name in the message tells which one failed.
        EXPECT_TRUE(parseLesson(c.text, *c.rules, steps, error)) << c.name << ": " << error;
        EXPECT_EQ(describe(steps), describe(expected)) << c.name;
    }
}

struct BadLesson {
    const LessonRules* rules;
    // A \x escape takes in every hex digit that follows it. Text starting with a digit or a letter
    // from a to f right after such a byte needs a string literal of its own.
    std::string text;
    // The whole message, compared exactly, line number and quoted word included.
    const char* message;
};

TEST(Lesson, RejectsBadLinesNamingThem)
{
    // The numbers in the messages follow from the rules: level 1 has 3 * 4 = 12 segments, so
    // pen=13 is refused, also when the level was carried over from the line before. Numbers too
    // long for an integer must be quoted as written, not wrapped. The UTF-8 cases are a lead byte
    // alone, a byte that never occurs, an overlong form, a surrogate, a value above U+10FFFF and a
    // sequence cut short; one of them sits in a comment, as comments are checked too.
    const BadLesson cases[] = {
        {&flakeRules, "foo", "lekcija, red 1: nepoznata rec \"foo\""},
        {&flakeRules, "level=1 Level=2", "lekcija, red 1: nepoznata rec \"Level=2\""},
        {&flakeRules, "level=1\n\xEF\xBB\xBFlevel=2",
         "lekcija, red 2: nepoznata rec \"\xEF\xBB\xBFlevel=2\""},
        {&flakeRules, "level", "lekcija, red 1: uz \"level\" nedostaje \"=\" i vrednost"},
        {&flakeRules, "level=1 level=1", "lekcija, red 1: \"level\" je dat dva puta"},
        {&flakeRules, "level=1.5", "lekcija, red 1: \"level\" mora biti ceo broj"},
        {&flakeRules, "level=+1", "lekcija, red 1: \"level\" mora biti ceo broj"},
        {&flakeRules, "level=", "lekcija, red 1: \"level\" mora biti ceo broj"},
        {&flakeRules, "# a\n\nlevel=11", "lekcija, red 3: nivo 11 je izvan granica 0 do 10"},
        {&flakeRules, "level=-1", "lekcija, red 1: nivo -1 je izvan granica 0 do 10"},
        {&flakeRules, "level=99999999999999999999999",
         "lekcija, red 1: nivo 99999999999999999999999 je izvan granica 0 do 10"},
        {&fillRules, "orientation=U level=9", "lekcija, red 1: nivo 9 je izvan granica 0 do 8"},
        {&fillRules, "orientation=u level=1",
         "lekcija, red 1: \"orientation\" mora biti L, R, U ili D"},
        {&fillRules, "orientation=UD level=1",
         "lekcija, red 1: \"orientation\" mora biti L, R, U ili D"},
        {&flakeRules, "level=1 orientation=L", "lekcija, red 1: ovaj program nema \"orientation\""},
        {&flakeRules, "level=1 zoom=11", "lekcija, red 1: uvecanje 11 je izvan granica 0 do 10"},
        {&flakeRules, "level=1 zoom=-1", "lekcija, red 1: uvecanje -1 je izvan granica 0 do 10"},
        {&flakeRules, "level=1 zoom=2.0", "lekcija, red 1: \"zoom\" mora biti ceo broj"},
        {&flakeRules, "level=1 x=1,5",
         "lekcija, red 1: \"x\" mora biti decimalni broj sa tackom, kao -0.25"},
        {&flakeRules, "level=1 y=.5",
         "lekcija, red 1: \"y\" mora biti decimalni broj sa tackom, kao -0.25"},
        {&flakeRules, "level=1 x=1.",
         "lekcija, red 1: \"x\" mora biti decimalni broj sa tackom, kao -0.25"},
        {&flakeRules, "level=1 x=1e3",
         "lekcija, red 1: \"x\" mora biti decimalni broj sa tackom, kao -0.25"},
        {&flakeRules, "level=1 y=inf",
         "lekcija, red 1: \"y\" mora biti decimalni broj sa tackom, kao -0.25"},
        {&flakeRules, "level=1 x=1" + std::string(400, '0'),
         "lekcija, red 1: \"x\" mora biti decimalni broj sa tackom, kao -0.25"},
        {&flakeRules, "level=1 colors=2", "lekcija, red 1: \"colors\" mora biti 0 ili 1"},
        {&flakeRules, "level=1 numbers=true", "lekcija, red 1: \"numbers\" mora biti 0 ili 1"},
        {&flakeRules, "level=1 copies=yes", "lekcija, red 1: \"copies\" mora biti 0 ili 1"},
        {&flakeRules, "level=1 point=13", "lekcija, red 1: \"point\" mora biti ceo broj od 0 do 12"},
        {&flakeRules, "level=1 point=-1", "lekcija, red 1: \"point\" mora biti ceo broj od 0 do 12"},
        {&flakeRules, "level=1 point=0.5", "lekcija, red 1: \"point\" mora biti ceo broj od 0 do 12"},
        {&flakeRules, "level=1 point", "lekcija, red 1: uz \"point\" nedostaje \"=\" i vrednost"},
        {&flakeRules, "level=1 copies=1 copies=1", "lekcija, red 1: \"copies\" je dat dva puta"},
        {&flakeRules, "level=1 change=Up t=0.5", "lekcija, red 1: \"change\" mora biti up ili down"},
        {&flakeRules, "level=1 change=up t=1.5", "lekcija, red 1: \"t\" mora biti broj od 0 do 1"},
        {&flakeRules, "level=1 change=up t=-0.1", "lekcija, red 1: \"t\" mora biti broj od 0 do 1"},
        {&flakeRules, "level=1 t=0.5", "lekcija, red 1: \"t\" ide samo uz \"change\""},
        {&flakeRules, "level=1 zoomcopy=1.5", "lekcija, red 1: \"zoomcopy\" mora biti broj od 0 do 1"},
        {&flakeRules, "level=1 zoomcopy=pola", "lekcija, red 1: \"zoomcopy\" mora biti broj od 0 do 1"},
        {&flakeRules, "level=1 zoomcopy=0.5 change=up t=0.5",
         "lekcija, red 1: \"zoomcopy\" ne ide uz \"change\" ni uz \"pen\""},
        {&flakeRules, "level=1 zoomcopy=0.5 pen=3",
         "lekcija, red 1: \"zoomcopy\" ne ide uz \"change\" ni uz \"pen\""},
        {&flakeRules, "level=1 zoomcopy=0.5 t=0.5", "lekcija, red 1: \"t\" ide samo uz \"change\""},
        {&flakeRules, "level=10 zoomcopy=0.5",
         "lekcija, red 1: \"zoomcopy=0.5\" stize na nivo 10 sa nivoa 11, izvan granica 0 do 10"},
        {&fillRules, "orientation=D level=8 zoomcopy=0",
         "lekcija, red 1: \"zoomcopy=0\" stize na nivo 8 sa nivoa 9, izvan granica 0 do 8"},
        {&flakeRules, "level=1 change=up", "lekcija, red 1: uz \"change\" mora biti i \"t\""},
        {&flakeRules, "level=0 change=up t=0.5",
         "lekcija, red 1: \"change=up\" stize na nivo 0 sa nivoa -1, izvan granica 0 do 10"},
        {&flakeRules, "level=10 change=down t=0.5",
         "lekcija, red 1: \"change=down\" stize na nivo 10 sa nivoa 11, izvan granica 0 do 10"},
        {&flakeRules, "level=1 pen=-1", "lekcija, red 1: \"pen\" mora biti ceo broj, 0 ili veci"},
        {&flakeRules, "level=1 pen=13",
         "lekcija, red 1: \"pen\" 13 je vise od 12 duzi krive nivoa 1"},
        {&flakeRules, "level=1\npen=99999999999999999999",
         "lekcija, red 2: \"pen\" 99999999999999999999 je vise od 12 duzi krive nivoa 1"},
        {&fillRules, "orientation=L level=0 pen=1",
         "lekcija, red 1: \"pen\" 1 je vise od 0 duzi krive nivoa 0"},
        {&flakeRules, "level=1 pen=3 change=up t=0.5",
         "lekcija, red 1: \"pen\" i \"change\" ne idu zajedno"},
        {&flakeRules, "# uvod\n\nzoom=1", "lekcija, red 3: prvi korak mora dati nivo"},
        {&flakeRules, "| samo natpis", "lekcija, red 1: prvi korak mora dati nivo"},
        {&fillRules, "level=1", "lekcija, red 1: prvi korak mora dati orijentaciju"},
        {&flakeRules, "level=1|a", "lekcija, red 1: oko \"|\" mora biti razmak"},
        {&flakeRules, "level=1 |a", "lekcija, red 1: oko \"|\" mora biti razmak"},
        {&flakeRules, "level=1| a", "lekcija, red 1: oko \"|\" mora biti razmak"},
        {&flakeRules, "level=1\nlevel=2 | \xC3", "lekcija, red 2: red nije ispravan UTF-8"},
        {&flakeRules, "# \xFF\nlevel=1", "lekcija, red 1: red nije ispravan UTF-8"},
        {&flakeRules, "level=1 | \xC0\xAF", "lekcija, red 1: red nije ispravan UTF-8"},
        {&flakeRules, "level=1 | \xED\xA0\x80", "lekcija, red 1: red nije ispravan UTF-8"},
        {&flakeRules, "level=1 | \xF4\x90\x80\x80", "lekcija, red 1: red nije ispravan UTF-8"},
        {&flakeRules, "level=1 | \xE2\x82", "lekcija, red 1: red nije ispravan UTF-8"},
        {&flakeRules, "", "lekcija nema nijedan korak"},
        {&flakeRules, "\xEF\xBB\xBF# samo komentar\r\n\r\n", "lekcija nema nijedan korak"},
    };
    for (const BadLesson& c : cases) {
        // Starts with one step in the list, so that finding it empty afterwards proves the failed
        // parse cleared it.
        std::vector<LessonStep> steps(1);
        std::string error;
        EXPECT_FALSE(parseLesson(c.text, *c.rules, steps, error)) << c.text;
        EXPECT_EQ(error, c.message) << c.text;
        EXPECT_TRUE(steps.empty()) << c.text;
    }
}

TEST(Lesson, HoldsToItsLimits)
{
    std::string text;
    for (std::size_t i = 0; i < lessonMostSteps; ++i)
        text += "# korak\nlevel=1\n";
    std::vector<LessonStep> steps;
    std::string error;
    // Must hold before steps.back() below, which needs a step in the list.
    ASSERT_TRUE(parseLesson(text, flakeRules, steps, error)) << error;
    EXPECT_EQ(steps.size(), lessonMostSteps);
    EXPECT_EQ(steps.back().line, 2000);
    EXPECT_FALSE(parseLesson(text + "\n# kraj\nlevel=2\n", flakeRules, steps, error));
    EXPECT_EQ(error, "lekcija, red 2003: vise od 1000 koraka");

    // The line's end, \n or \r\n, is not counted.
    const std::string start = "level=1 | ";
    // Exactly as long as a line may be: the start takes 10 bytes, which leaves 4086 of the 4096
    // for the caption.
    const std::string longest = start + std::string(lessonLongestLine - start.size(), 'a');
    ASSERT_TRUE(parseLesson("level=0\r\n" + longest + "\r\n", flakeRules, steps, error)) << error;
    EXPECT_EQ(steps.at(1).caption.size(), lessonLongestLine - start.size());
    EXPECT_FALSE(parseLesson("level=0\n" + longest + "a\r\n", flakeRules, steps, error));
    EXPECT_EQ(error, "lekcija, red 2: red je duzi od 4096 bajtova");
}

TEST(Lesson, WritesStepsItReadsBack)
{
    // The writer leaves out what is at its default and puts the keys in a fixed order. The parser
    // refuses exponents, so 1e20 has to be written out in full. Rows with an empty line hold
    // values whose digits are not pinned, such as the largest double and the smallest one above
    // zero, but they must still come back exactly.
    const struct {
        // Also decides which step is put before the written line when it is read back.
        const LessonRules* rules;
        LessonStep step;
        std::string line;  // empty: only read back
    } cases[] = {
        {&flakeRules, Step(1, 0).s, "level=0"},
        {&flakeRules, Step(1, 2).zoom(3).at(0.1, -2.5).s, "level=2 zoom=3 x=0.1 y=-2.5"},
        {&flakeRules, Step(1, 7).colours().numbers().change(Motion::changeDown, 0.35).s,
         "level=7 colors=1 numbers=1 change=down t=0.35"},
        {&flakeRules, Step(1, 1).change(Motion::changeUp, 0.0).s, "level=1 change=up t=0"},
        {&flakeRules, Step(1, 4).pen(768).caption("Četiri | dalje").s,
         "level=4 pen=768 | Četiri | dalje"},
        {&fillRules, Step(1, 3, 'R').pen(0).colours().s, "level=3 orientation=R colors=1 pen=0"},
        {&flakeRules, Step(1, 3).numbers().copies().point(0).change(Motion::changeUp, 0.5).s,
         "level=3 numbers=1 copies=1 point=0 change=up t=0.5"},
        {&fillRules, Step(1, 2, 'L').copies().point(12).s, "level=2 orientation=L copies=1 point=12"},
        {&flakeRules, Step(1, 2).numbers().point(4).change(Motion::zoomCopy, 0.45).s,
         "level=2 numbers=1 point=4 zoomcopy=0.45"},
        {&fillRules, Step(1, 7, 'U').change(Motion::zoomCopy, 1.0 / 3.0).s, ""},
        {&flakeRules, Step(1, 0).at(1e20, 123456.789).s, "level=0 x=100000000000000000000 y=123456.789"},
        {&flakeRules, Step(1, 0).at(1.0 / 3.0, -2.0 / 3.0).s,
         "level=0 x=0.3333333333333333 y=-0.6666666666666666"},
        {&flakeRules, Step(1, 0).at(1e-300, -5e-324).s, ""},
        {&flakeRules, Step(1, 0).at(1.7976931348623157e308, 0.1 + 0.2).s, ""},
        {&fillRules, Step(1, 8, 'U').change(Motion::changeUp, 1.0 / 7.0).caption("ž").s, ""},
    };
    for (const auto& c : cases) {
        const std::string line = lessonLine(c.step, *c.rules);
        if (!c.line.empty()) {
            EXPECT_EQ(line, c.line);
        }
        // Whatever the step before, the line is the same state.
        const std::string before = c.rules->hasOrientation ? "orientation=D level=5 numbers=1 copies=1\n"
                                                           : "level=5 zoom=1 colors=1 point=3\n";
        std::vector<LessonStep> steps;
        std::string error;
        // Ends the test on failure, as does the count below, because steps[1] is read next.
        ASSERT_TRUE(parseLesson(before + line, *c.rules, steps, error)) << line << ": " << error;
        ASSERT_EQ(steps.size(), 2u);
        LessonStep expected = c.step;
        expected.line = 2;
        // The step before has level 5 and some switches set, so a level missing from the written
        // line, or a switch that carried over, would show as a difference here.
        EXPECT_EQ(describe(steps[1]), describe(expected)) << line;
    }
}

// CURVES_LESSONS has to be a macro for a string literal, since a message below joins it to its
// neighbours by mere placement.
std::string lessonPath(const char* name)
{
    return std::string(CURVES_LESSONS) + "/" + name;
}

TEST(Lesson, ReadsFilesAndNamesThoseItCannot)
{
    std::vector<LessonStep> steps;
    std::string error;
    // A folder of its own: other runs of the suite may share the temporary folder.
    char folderTemplate[] = "/tmp/lesson-test-XXXXXX";
    // mkdtemp writes the folder's real name over the X's, so the template must be a writable array
    // that ends in them. Nothing below makes sense without the folder, hence the assertion.
    ASSERT_NE(mkdtemp(folderTemplate), nullptr);
    const std::string folder = folderTemplate;
    const std::string missing = folder + "/missing.txt";
    EXPECT_FALSE(readLessonFile(missing, flakeRules, steps, error));
    EXPECT_EQ(error, "lekcija \"" + missing + "\" ne moze da se procita");
    // A folder instead of a file: on some systems it can be opened and fails just when read, and
    // it must give the same error as a missing file.
    EXPECT_FALSE(readLessonFile(CURVES_LESSONS, flakeRules, steps, error));
    EXPECT_EQ(error, "lekcija \"" CURVES_LESSONS "\" ne moze da se procita");

    const std::string large = folder + "/large.txt";
    {
        // The braces close the file, and so write out its last bytes, before it is read.
        std::ofstream file(large, std::ios::binary);
        // Eight bytes of a good step, then as many line ends as a file may have bytes: 8 over the
        // limit. Blank lines are allowed and the step is valid, so the size is the reason for the
        // refusal.
        file << "level=1\n" << std::string(lessonLargestFile, '\n');
    }
    EXPECT_FALSE(readLessonFile(large, flakeRules, steps, error));
    EXPECT_EQ(error, "lekcija \"" + large + "\" je veca od 16 MiB");
    {
        // Opening the same path again empties it, so the two lines replace the large content and
        // the file is now read successfully.
        std::ofstream file(large, std::ios::binary);
        file << "level=1\r\nlevel=2 | Dva\r\n";
    }
    ASSERT_TRUE(readLessonFile(large, flakeRules, steps, error)) << error;
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[1].caption, "Dva");
    // The file goes first, as rmdir removes just an empty folder.
    std::remove(large.c_str());
    rmdir(folder.c_str());
}

// The lessons that ship, read with the programs' own bounds.
TEST(Lesson, KochGrowthLessonShowsEachLevelAndTheChangesToIt)
{
    std::vector<LessonStep> steps;
    std::string error;
    ASSERT_TRUE(readLessonFile(lessonPath("koch-rast.txt"), flakeRules, steps, error)) << error;
    // Levels shown at rest, without any motion.
    std::set<int> levels;
    // Levels at which a growing change arrives. Level 0 cannot be among them, since it would have
    // to start from level -1.
    std::set<int> changedTo;
    for (const LessonStep& s : steps) {
        // Numbers do not carry over from line to line, so the lesson has to ask for them in each
        // of its steps.
        EXPECT_TRUE(s.numbers) << "red " << s.line;
        EXPECT_FALSE(s.caption.empty()) << "red " << s.line;
        if (s.motion == Motion::none)
            levels.insert(s.level);
        if (s.motion == Motion::changeUp)
            changedTo.insert(s.level);
    }
    // Comparing whole sets also fails on a level beyond 4, not just on a missing one.
    EXPECT_EQ(levels, (std::set<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(changedTo, (std::set<int>{1, 2, 3, 4}));
    // There is a first step to look at, because a lesson without steps is refused by the parser.
    EXPECT_EQ(steps.front().level, 0);
}

TEST(Lesson, HilbertLessonTracesLevelsOneToThreeInOneOrientation)
{
    std::vector<LessonStep> steps;
    std::string error;
    ASSERT_TRUE(readLessonFile(lessonPath("hilbert-popunjava.txt"), fillRules, steps, error))
        << error;
    // Levels at which the pen traces the curve; several pen steps at one level count once.
    std::set<int> pens;
    for (const LessonStep& s : steps) {
        // The orientation carries over, so the lesson may give it once; a later line that changes
        // it would fail here.
        EXPECT_EQ(s.orientation, steps.front().orientation) << "red " << s.line;
        // Colours do not carry over, unlike the orientation, so a step that leaves them out fails.
        EXPECT_TRUE(s.colours) << "red " << s.line;
        EXPECT_FALSE(s.caption.empty()) << "red " << s.line;
        if (s.motion == Motion::pen)
            pens.insert(s.level);
    }
    EXPECT_EQ(pens, (std::set<int>{1, 2, 3}));
}

}  // namespace
