// The command line: the options answered at once (--help, --version) and the
// export's options, read or refused with one line.
#include "common/command_line.h"
#include "stream_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// One command line for answerOwnOption and what it must do with it. The `written` text is compared
// as a prefix of the output, because --help goes on with a shared part that this table does not
// spell out.
struct Case {
    std::vector<std::string> arguments;  // after the program's name
    bool answered;
    std::string written;
};

// Each row goes through answerOwnOption with its own argv and its own streams. The answer flag,
// the start of the output and its length are checked separately, so a failure tells which of them
// is off.
TEST(OwnOptions, HelpAndVersionAreAnsweredEverythingElseGoesOn)
{
    // Built from CURVES_VERSION rather than written out, so a change of version needs no change
    // here.
    const std::string version = std::string("viewer ") + CURVES_VERSION + "\n";
    // The rows also fix how arguments are matched. --version is found behind the toolkit's
    // -display :1, and it alone is answered when --help follows it. Near misses such as -help,
    // --helpme and a bare help are not answered.
    for (const Case& c : {Case{{}, false, ""},
                          Case{{"--help"}, true, "usage\n"},  // and the shared part
                          Case{{"--version"}, true, version},
                          Case{{"-display", ":1", "--version"}, true, version},
                          Case{{"--version", "--help"}, true, version},
                          Case{{"-display", ":1", "-geometry", "10x10"}, false, ""},
                          Case{{"-help", "--helpme", "help"}, false, ""}}) {
        // The pointers lead into string literals and into c.arguments, which lives for the whole
        // iteration, so nothing is copied. The casts only give the char* type that an argv has;
        // writing through the pointer to "viewer" would be undefined behaviour.
        std::vector<char*> argv{const_cast<char*>("viewer")};
        for (const std::string& a : c.arguments)
            argv.push_back(const_cast<char*>(a.c_str()));
        // A real argv ends with a null pointer that argc does not count, hence the size() - 1 in
        // the call below: {"--help"} makes three entries and an argc of 2.
        argv.push_back(nullptr);
        // Made anew for each row, so the output of one command line cannot be taken for that of
        // the next.
        StreamFixture streams("");
        EXPECT_EQ(answerOwnOption(static_cast<int>(argv.size() - 1), argv.data(), "viewer",
                                  "usage\n", streams.out()),
                  c.answered);
        // --help: the program's own text first, then the mouse and the options.
        const std::string written = streams.written();
        // substr stops at the end of a shorter string, so output that is too short shows up as a
        // mismatch and not as an exception. An empty expectation matches anything here; the next
        // check covers that.
        EXPECT_EQ(written.substr(0, c.written.size()), c.written);
        // Only a lone --help may write more than its expected text. For the other rows the prefix
        // match and this check together mean equality: an unanswered command line must write
        // nothing, and --version nothing after its line.
        EXPECT_EQ(written.size() > c.written.size(), c.arguments == std::vector<std::string>{"--help"});
    }
}

// One command line for the export's options. Refused rows hold empty names and a size of 0 as
// fillers: the loop compares these fields only when the options are accepted.
struct OptionCase {
    std::vector<std::string> arguments;  // after the program's name
    bool accepted;
    std::string png, svg;
    // 900 where --size is absent, since readOptions passes that as the window's size.
    int size;
    // The whole text of the error stream, line end included; empty when the options are accepted.
    std::string error;
};

// Reads the export options from `arguments` (after the program's name) the
// way a program does, with a window of 900; what went to the error stream
// goes to `error`.
bool readOptions(const std::vector<std::string>& arguments, ExportRequest& request,
                 std::string& error)
{
    // The entries point into the caller's strings, so `arguments` has to outlive the call below,
    // as it does for a reference parameter.
    std::vector<char*> argv{const_cast<char*>("viewer")};
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    // The closing null pointer of an argv, left out of the count passed below.
    argv.push_back(nullptr);
    StreamFixture streams("");
    // The 900 is the size a request gets without --size. The expected sizes and device sides in
    // the tables below rest on it: --scale 2 alone gives 1800.
    const bool accepted = readExportRequest(static_cast<int>(argv.size() - 1), argv.data(),
                                            "viewer", 900, request, streams.err());
    // Assigned on success too, so a caller can check that accepted options leave the error stream
    // empty.
    error = streams.writtenToError();
    return accepted;
}

// Joins the arguments into a label for SCOPED_TRACE, each followed by a space, so a failure inside
// a loop names the command line it came from.
std::string shownArguments(const std::vector<std::string>& arguments)
{
    std::string shown;
    for (const std::string& a : arguments)
        shown += a + " ";
    return shown;
}

// Covers the two spellings of a value (--png a and --png=a), what is left to the toolkit, and the
// exact message of each refusal.
TEST(ExportOptions, AreReadOrRefusedWithOneLine)
{
    // The common start of the messages about --size; a refused row adds the quoted value and the
    // line end.
    const std::string size = "viewer: --size mora biti ceo broj od 16 do 8192, a ne ";
    const std::string unknown = "viewer: nepoznata opcija ";
    const std::string help = " (opcije navodi viewer --help)\n";
    // The bounds are tried on both sides: 16 and 8192 are accepted, 15 and 8193 refused. A leading
    // zero does not mean octal, so 0100 is 100, while a plus sign is refused. The 21-digit number
    // does not fit in 64 bits and must still be refused with its digits intact. Names are matched
    // whole and by case, so --pngs and --Png are unknown.
    const OptionCase cases[] = {
        {{}, true, "", "", 900, ""},
        {{"-display", ":1"}, true, "", "", 900, ""},
        {{"--png", "a.png"}, true, "a.png", "", 900, ""},
        {{"--svg=b.svg", "--png=a.png", "--size", "16"}, true, "a.png", "b.svg", 16, ""},
        {{"--png", "y", "--size=8192"}, true, "y", "", 8192, ""},
        {{"--png", "--svg"}, true, "--svg", "", 900, ""},  // a value is taken as given
        {{"-png", "b", "--", "-display", "--x"}, true, "", "", 900, ""},  // the toolkit's
        {{"--help", "--version"}, true, "", "", 900, ""},  // answered before this
        {{"--pngs", "a"}, false, "", "", 0, unknown + "'--pngs'" + help},
        {{"--png", "a.png", "--sise", "500"}, false, "", "", 0, unknown + "'--sise'" + help},
        {{"--Png=a"}, false, "", "", 0, unknown + "'--Png=a'" + help},
        {{"-display", ":1", "---"}, false, "", "", 0, unknown + "'---'" + help},
        {{"--png"}, false, "", "", 0, "viewer: opciji --png nedostaje vrednost\n"},
        {{"--svg="}, false, "", "", 0, "viewer: opciji --svg nedostaje vrednost\n"},
        {{"--svg", "a", "--size"}, false, "", "", 0, "viewer: opciji --size nedostaje vrednost\n"},
        {{"--svg", "a", "--size", "15"}, false, "", "", 0, size + "'15'\n"},
        {{"--svg", "a", "--size", "8193"}, false, "", "", 0, size + "'8193'\n"},
        {{"--svg", "a", "--size", "+100"}, false, "", "", 0, size + "'+100'\n"},
        {{"--svg", "a", "--size", "0100"}, true, "", "a", 100, ""},
        {{"--svg", "a", "--size", "100000000000000000064"}, false, "", "", 0,
         size + "'100000000000000000064'\n"},
        {{"--size", "100"}, false, "", "", 0, "viewer: --size vazi samo uz --png ili --svg\n"},
    };
    for (const OptionCase& c : cases) {
        SCOPED_TRACE(shownArguments(c.arguments));
        // A new request for each row, so no value read for one command line can satisfy the checks
        // of another.
        ExportRequest request;
        std::string error;
        EXPECT_EQ(readOptions(c.arguments, request, error), c.accepted);
        // Compared for accepted rows as well, where it must be empty: accepting with a warning
        // would fail.
        EXPECT_EQ(error, c.error);
        // What a refused request holds is left open; a caller has only the return value and the
        // message to go by.
        if (c.accepted) {
            EXPECT_EQ(request.png, c.png);
            EXPECT_EQ(request.svg, c.svg);
            EXPECT_EQ(request.size, c.size);
        }
    }
}

// --scale K: a decimal number from 1 to 8, for the PNG, whose side is then
// round(size x K) device pixels, 8192 at most.
TEST(ExportOptions, ScaleIsADecimalFromOneToEightForThePng)
{
    // One command line with --scale. The scale also tells whether it is accepted: 0 can mark a
    // refusal because an accepted scale is at least 1.
    struct ScaleCase {
        std::vector<std::string> arguments;
        double scale;    // 0: refused
        // The rounded side in device pixels: 372 x 1.5 = 558, and 372 x 2.625 = 976.5, which
        // becomes 977.
        int deviceSide;
        std::string error;
    };
    const std::string bad = "viewer: --scale mora biti decimalni broj od 1 do 8, a ne ";
    // Two limits meet here, the range of the scale and the size of the picture. 1024 x 8 = 8192
    // just fits, while 4096 x 2.0002 = 8192.8192 rounds to 8193 and is refused although both
    // values are valid by themselves. Only plain decimals pass: a sign, an exponent, a comma, or a
    // point without digits on both sides is refused.
    const ScaleCase cases[] = {
        {{"--png", "a", "--scale", "2"}, 2.0, 1800, ""},
        {{"--png", "a", "--scale=1.5", "--size", "372"}, 1.5, 558, ""},
        {{"--png", "a", "--scale", "2.625", "--size", "372"}, 2.625, 977, ""},  // 976.5 up
        {{"--png", "a", "--svg", "b", "--scale", "3"}, 3.0, 2700, ""},
        {{"--png", "a", "--scale", "1"}, 1.0, 900, ""},
        {{"--png", "a", "--scale", "8", "--size", "1024"}, 8.0, 8192, ""},
        {{"--png", "a", "--scale", "1.0000000000000001"}, 1.0, 900, ""},
        {{"--png", "a"}, 1.0, 900, ""},
        {{"--png", "a", "--scale", "0.5"}, 0, 0, bad + "'0.5'\n"},
        {{"--png", "a", "--scale", "8.01"}, 0, 0, bad + "'8.01'\n"},
        {{"--png", "a", "--scale", "2,5"}, 0, 0, bad + "'2,5'\n"},
        {{"--png", "a", "--scale", "1e0"}, 0, 0, bad + "'1e0'\n"},
        {{"--png", "a", "--scale", "+2"}, 0, 0, bad + "'+2'\n"},
        {{"--png", "a", "--scale", ".5"}, 0, 0, bad + "'.5'\n"},
        {{"--png", "a", "--scale", "2."}, 0, 0, bad + "'2.'\n"},
        {{"--png", "a", "--scale", "nan"}, 0, 0, bad + "'nan'\n"},
        {{"--png", "a", "--scale"}, 0, 0, "viewer: opciji --scale nedostaje vrednost\n"},
        {{"--svg", "b", "--scale", "2"}, 0, 0, "viewer: --scale vazi samo uz --png\n"},
        // Without a picture, the window's own scale.
        {{"--scale", "2"}, 2.0, 1800, ""},
        {{"--scale", "1.5", "--lesson", "l.txt"}, 1.5, 1350, ""},
        {{"--png", "a", "--size", "8192", "--scale", "2"}, 0, 0,
         "viewer: --size 8192 uz --scale 2 daje sliku od 16384 piksela, a najvise je 8192\n"},
        {{"--png", "a", "--size", "4096", "--scale", "2.0002"}, 0, 0,
         "viewer: --size 4096 uz --scale 2.0002 daje sliku od 8193 piksela, a najvise je 8192\n"},
    };
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(shownArguments(c.arguments));
        ExportRequest request;
        std::string error;
        // The sentinel turned into the expected result: a nonzero scale means accepted.
        EXPECT_EQ(readOptions(c.arguments, request, error), c.scale != 0);
        EXPECT_EQ(error, c.error);
        if (c.scale != 0) {
            // Comparing doubles with == is sound here, as the accepted scales, such as 1.5 and
            // 2.625, are exact in binary.
            EXPECT_EQ(request.scale, c.scale);
            EXPECT_EQ(request.deviceSide(), c.deviceSide);
            // rfind with position 0 looks only at the start of the string, so this finds both
            // --scale 2 and --scale=2.
            const bool given = std::any_of(c.arguments.begin(), c.arguments.end(),
                                           [](const std::string& a) { return a.rfind("--scale", 0) == 0; });
            // Tells an explicit --scale 1 from no --scale at all; request.scale is 1.0 in both
            // cases.
            EXPECT_EQ(request.scaleGiven, given);
        }
    }
}

// --morph takes a value and --color takes none, and both need a picture to apply to.
TEST(ExportOptions, MorphIsADecimalFromZeroToOneAndColourASwitch)
{
    struct MorphCase {
        std::vector<std::string> arguments;
        bool accepted;
        // -1 when --morph is absent. It lies outside 0 to 1, so it cannot be confused with --morph
        // 0, which is a real request.
        double morph;
        bool colour;
        std::string error;
    };
    const std::string bad = "viewer: --morph mora biti decimalni broj od 0 do 1, a ne ";
    // In --morph -0.5 the argument after the option is taken as its value despite the dash, so the
    // message is about the number and not about an unknown option. --color=1 is unknown because a
    // switch has no form with a value.
    const MorphCase cases[] = {
        {{"--png", "a"}, true, -1.0, false, ""},
        {{"--png", "a", "--morph", "0.5"}, true, 0.5, false, ""},
        {{"--svg", "a", "--morph=0", "--color"}, true, 0.0, true, ""},
        {{"--color", "--png", "a", "--morph", "1", "--scale", "2"}, true, 1.0, true, ""},
        {{"--png", "a", "--morph", "1.5"}, false, 0, false, bad + "'1.5'\n"},
        {{"--png", "a", "--morph", "-0.5"}, false, 0, false, bad + "'-0.5'\n"},
        {{"--png", "a", "--morph", ".5"}, false, 0, false, bad + "'.5'\n"},
        {{"--png", "a", "--morph", "1/2"}, false, 0, false, bad + "'1/2'\n"},
        {{"--png", "a", "--morph"}, false, 0, false, "viewer: opciji --morph nedostaje vrednost\n"},
        {{"--morph", "0.5"}, false, 0, false, "viewer: --morph vazi samo uz --png ili --svg\n"},
        {{"--color"}, false, 0, false, "viewer: --color vazi samo uz --png ili --svg\n"},
        {{"--png", "a", "--color=1"}, false, 0, false,
         "viewer: nepoznata opcija '--color=1' (opcije navodi viewer --help)\n"},
    };
    for (const MorphCase& c : cases) {
        SCOPED_TRACE(shownArguments(c.arguments));
        ExportRequest request;
        std::string error;
        EXPECT_EQ(readOptions(c.arguments, request, error), c.accepted);
        EXPECT_EQ(error, c.error);
        if (c.accepted) {
            // The accepted values -1, 0, 0.5 and 1 are exact in binary, so no tolerance is needed.
            EXPECT_EQ(request.morph, c.morph);
            EXPECT_EQ(request.colour, c.colour);
        }
    }
}

// A lesson plays in the window; with a picture it takes the step to export.
TEST(ExportOptions, LessonAndStep)
{
    // One command line with --lesson or --step. In the accepted rows a step of 0 means that none
    // was given, which is free for that use because steps count from 1.
    struct LessonCase {
        std::vector<std::string> arguments;
        bool accepted;
        std::string lesson;
        int step;
        std::string error;
    };
    const std::string badStep = "viewer: --step mora biti ceo broj od 1 do 1000, a ne ";
    // The options depend on each other: a lesson with a picture needs a step, and a step needs
    // both a lesson and a picture. The step also brings its own colours, so --color beside it is
    // refused. 1000 is the last step accepted and 1001 the first refused.
    const LessonCase cases[] = {
        {{"--lesson", "l.txt"}, true, "l.txt", 0, ""},
        {{"--lesson=l.txt", "--step", "3", "--png", "a"}, true, "l.txt", 3, ""},
        {{"--lesson", "l.txt", "--step", "1000", "--svg", "a"}, true, "l.txt", 1000, ""},
        {{"--lesson", "l.txt", "--png", "a"}, false, "", 0,
         "viewer: --lesson uz --png ili --svg trazi --step N\n"},
        {{"--step", "2", "--png", "a"}, false, "", 0,
         "viewer: --step vazi samo uz --lesson i --png ili --svg\n"},
        {{"--lesson", "l.txt", "--step", "2"}, false, "", 0,
         "viewer: --step vazi samo uz --lesson i --png ili --svg\n"},
        {{"--lesson", "l.txt", "--step", "0", "--png", "a"}, false, "", 0, badStep + "'0'\n"},
        {{"--lesson", "l.txt", "--step", "+2", "--png", "a"}, false, "", 0, badStep + "'+2'\n"},
        {{"--lesson", "l.txt", "--step", "2x", "--png", "a"}, false, "", 0, badStep + "'2x'\n"},
        {{"--lesson", "l.txt", "--step", "1001", "--png", "a"}, false, "", 0,
         badStep + "'1001'\n"},
        {{"--lesson", "l.txt", "--step", "1", "--png", "a", "--color"}, false, "", 0,
         "viewer: --step uzima promenu i boje iz koraka, bez --morph i --color\n"},
        {{"--lesson"}, false, "", 0, "viewer: opciji --lesson nedostaje vrednost\n"},
        {{"--lesson", "a", "--lesson", "b"}, false, "", 0,
         "viewer: opcija --lesson sme se navesti samo jednom\n"},
    };
    for (const LessonCase& c : cases) {
        SCOPED_TRACE(shownArguments(c.arguments));
        ExportRequest request;
        std::string error;
        // The return value is checked apart from the message, so a refusal without a message and a
        // message without a refusal both fail.
        EXPECT_EQ(readOptions(c.arguments, request, error), c.accepted);
        EXPECT_EQ(error, c.error);
        if (c.accepted) {
            EXPECT_EQ(request.lesson, c.lesson);
            EXPECT_EQ(request.step, c.step);
        }
    }
}

// An animation instead of a picture: named by its format, sized and scaled
// as a PNG, the pen only with it.
TEST(ExportOptions, AnimateAndPen)
{
    // One command line with --animate or --pen. Both the size as given and the resulting device
    // side are kept, since --scale changes only the second: 64 at 1.5 stays 64 and gives 96.
    struct AnimateCase {
        std::vector<std::string> arguments;
        bool accepted;
        std::string animate;
        bool pen;
        int size;
        int deviceSide;
        std::string error;
    };
    const std::string badName = "viewer: --animate trazi datoteku .gif ili .webp, a ne ";
    // The format comes from the end of the name, whatever its case: B.WebP passes, while a bare
    // gif without the point and a.gif.tmp do not. With a lesson the animation is accepted, but
    // --pen and --color are refused, as the steps supply them. The limit of 8192 device pixels
    // holds here too: 8192 x 2 = 16384 is refused.
    const AnimateCase cases[] = {
        {{"--animate", "a.gif"}, true, "a.gif", false, 900, 900, ""},
        {{"--animate=B.WebP", "--pen", "--size", "64", "--scale", "1.5", "--color"}, true,
         "B.WebP", true, 64, 96, ""},
        {{"--pen", "--animate", "dir/x.gif"}, true, "dir/x.gif", true, 900, 900, ""},
        {{"--animate", "a.png"}, false, "", false, 0, 0, badName + "'a.png'\n"},
        {{"--animate", "gif"}, false, "", false, 0, 0, badName + "'gif'\n"},
        {{"--animate", "a.gif.tmp"}, false, "", false, 0, 0, badName + "'a.gif.tmp'\n"},
        {{"--animate"}, false, "", false, 0, 0, "viewer: opciji --animate nedostaje vrednost\n"},
        {{"--animate="}, false, "", false, 0, 0, "viewer: opciji --animate nedostaje vrednost\n"},
        {{"--pen"}, false, "", false, 0, 0, "viewer: --pen vazi samo uz --animate\n"},
        {{"--pen", "--png", "a.png"}, false, "", false, 0, 0,
         "viewer: --pen vazi samo uz --animate\n"},
        {{"--animate", "a.gif", "--png", "a.png"}, false, "", false, 0, 0,
         "viewer: --animate ne ide uz --png ni --svg\n"},
        {{"--svg", "a.svg", "--animate", "a.webp"}, false, "", false, 0, 0,
         "viewer: --animate ne ide uz --png ni --svg\n"},
        {{"--animate", "a.gif", "--morph", "0.5"}, false, "", false, 0, 0,
         "viewer: --animate prolazi celu promenu, bez --morph\n"},
        {{"--animate", "a.gif", "--lesson", "l.txt", "--size", "64"}, true, "a.gif", false, 64, 64,
         ""},
        {{"--animate", "a.gif", "--lesson", "l.txt", "--pen"}, false, "", false, 0, 0,
         "viewer: --animate uz --lesson uzima pero i boje iz koraka, bez --pen i --color\n"},
        {{"--lesson", "l.txt", "--color", "--animate", "a.webp"}, false, "", false, 0, 0,
         "viewer: --animate uz --lesson uzima pero i boje iz koraka, bez --pen i --color\n"},
        {{"--animate", "a.gif", "--lesson", "l.txt", "--step", "2"}, false, "", false, 0, 0,
         "viewer: --step vazi samo uz --lesson i --png ili --svg\n"},
        {{"--animate", "a.gif", "--pen", "--pen"}, false, "", false, 0, 0,
         "viewer: opcija --pen sme se navesti samo jednom\n"},
        {{"--animate", "a.gif", "--animate", "b.gif"}, false, "", false, 0, 0,
         "viewer: opcija --animate sme se navesti samo jednom\n"},
        {{"--animate", "a.gif", "--size", "8192", "--scale", "2"}, false, "", false, 0, 0,
         "viewer: --size 8192 uz --scale 2 daje sliku od 16384 piksela, a najvise je 8192\n"},
    };
    for (const AnimateCase& c : cases) {
        SCOPED_TRACE(shownArguments(c.arguments));
        ExportRequest request;
        std::string error;
        EXPECT_EQ(readOptions(c.arguments, request, error), c.accepted);
        EXPECT_EQ(error, c.error);
        if (c.accepted) {
            EXPECT_EQ(request.animate, c.animate);
            // An animation and a picture exclude each other, so an accepted --animate must set
            // animated() and leave wanted() false.
            EXPECT_TRUE(request.animated());
            EXPECT_FALSE(request.wanted());
            EXPECT_EQ(request.pen, c.pen);
            EXPECT_EQ(request.size, c.size);
            EXPECT_EQ(request.deviceSide(), c.deviceSide);
        }
    }
}

// A contact sheet of levels FROM to TO, in a PNG or an SVG, within 8192 pixels.
TEST(ExportOptions, SheetOfLevels)
{
    // One command line with --sheet and the first and last level it asks for, both included: 1-4
    // is four levels.
    struct SheetCase {
        std::vector<std::string> arguments;
        bool accepted;
        int from, to;
        std::string error;
    };
    const std::string bad = "viewer: --sheet trazi nivoe OD-DO, na primer 1-4, a ne ";
    // The limit applies to the whole sheet and not to one tile. For 0-8 at 3000 the height is 3 x
    // 3000 + 90 = 9090; at 2700 the same sum gives 8100x8190, which just fits. For 1-4 at 4000 and
    // a scale of 1.5 a tile is 6000, so two columns make 12000. Levels are decimal, so 07-10 is 7
    // to 10, and a range running backwards is refused.
    const SheetCase cases[] = {
        {{"--png", "a.png", "--sheet", "1-4"}, true, 1, 4, ""},
        {{"--sheet=0-0", "--png", "a.png", "--size", "64", "--color"}, true, 0, 0, ""},
        {{"--png", "a.png", "--sheet", "07-10", "--scale", "2"}, true, 7, 10, ""},
        {{"--png", "a.png", "--sheet", "4-1"}, false, 0, 0, bad + "'4-1'\n"},
        {{"--png", "a.png", "--sheet", "3"}, false, 0, 0, bad + "'3'\n"},
        {{"--png", "a.png", "--sheet", "-3"}, false, 0, 0, bad + "'-3'\n"},
        {{"--png", "a.png", "--sheet", "1-"}, false, 0, 0, bad + "'1-'\n"},
        {{"--png", "a.png", "--sheet", "1-100"}, false, 0, 0, bad + "'1-100'\n"},
        {{"--png", "a.png", "--sheet", "a-b"}, false, 0, 0, bad + "'a-b'\n"},
        {{"--png", "a.png", "--sheet", "1-2-3"}, false, 0, 0, bad + "'1-2-3'\n"},
        {{"--sheet", "1-4"}, false, 0, 0, "viewer: --sheet vazi samo uz --png ili --svg\n"},
        {{"--svg", "a.svg", "--sheet", "1-4"}, true, 1, 4, ""},
        {{"--png", "a.png", "--svg", "a.svg", "--sheet", "2-3"}, true, 2, 3, ""},
        {{"--png", "a.png", "--morph", "0.5", "--sheet", "1-4"}, false, 0, 0,
         "viewer: --sheet ne ide uz --morph ni --lesson\n"},
        // Three columns of 3000 pixels; 900 a side with two rows of strips.
        {{"--png", "a.png", "--sheet", "0-8", "--size", "3000"}, false, 0, 0,
         "viewer: --sheet 0-8 daje sliku od 9000x9090 piksela, a najvise je 8192\n"},
        {{"--png", "a.png", "--sheet", "0-8", "--size", "2700", "--scale", "1"}, true, 0, 8, ""},
        {{"--png", "a.png", "--sheet", "1-4", "--size", "4000", "--scale", "1.5"}, false, 0, 0,
         "viewer: --sheet 1-4 daje sliku od 12000x12090 piksela, a najvise je 8192\n"},
    };
    for (const SheetCase& c : cases) {
        SCOPED_TRACE(shownArguments(c.arguments));
        ExportRequest request;
        std::string error;
        EXPECT_EQ(readOptions(c.arguments, request, error), c.accepted);
        EXPECT_EQ(error, c.error);
        if (c.accepted) {
            // True for 0-0 as well, so a first level of 0 cannot stand for "no sheet".
            EXPECT_TRUE(request.sheet());
            EXPECT_EQ(request.sheetFrom, c.from);
            EXPECT_EQ(request.sheetTo, c.to);
        }
    }
}

// A value the message quotes is shown short and on one line: its first 40
// characters (a letter of several bytes counts as one) and "..." where it is
// cut, a line end as \n; every option that echoes its value alike.
TEST(ExportOptions, AQuotedValueIsShortAndOnOneLine)
{
    // These three prefixes end with the opening quote, so each row goes on directly with the value
    // as it must be shown.
    const std::string morph = "viewer: --morph mora biti decimalni broj od 0 do 1, a ne '";
    const std::string size = "viewer: --size mora biti ceo broj od 16 do 8192, a ne '";
    const std::string scale = "viewer: --scale mora biti decimalni broj od 1 do 8, a ne '";
    // Exactly the longest value shown whole: forty alone gets no dots, while forty and one more
    // character is cut and gets them.
    const std::string forty(40, 'x');
    const std::string letter = "\xc5\xa1";  // one letter, two bytes
    // 40 letters but 80 bytes. A limit counted in bytes would cut this after 20 letters, or could
    // split one in the middle.
    std::string fortyLetters;
    for (int i = 0; i < 40; ++i)
        fortyLetters += letter;
    // There is no flag for acceptance, since every row here is refused and only the wording of the
    // message matters.
    struct QuoteCase {
        std::vector<std::string> arguments;
        std::string error;
    };
    // The 40 characters are counted from the start of what is quoted. An unknown option spends two
    // on its dashes, leaving 38 for the x's, and the long scale spends two on "2.", leaving 38
    // zeros. That last row is valid as a scale and fails only on the picture's size, 4097 x 2 =
    // 8194, so this message has to shorten its value too.
    const QuoteCase cases[] = {
        {{"--png", "a", "--morph", std::string(100000, '7')},
         morph + std::string(40, '7') + "...'\n"},
        {{"--png", "a", "--morph", forty}, morph + forty + "'\n"},
        {{"--png", "a", "--morph", forty + "y"}, morph + forty + "...'\n"},
        {{"--png", "a", "--morph", "0.5\nrm -rf"}, morph + "0.5\\nrm -rf'\n"},
        {{"--png", "a", "--morph", "\n\n"}, morph + "\\n\\n'\n"},
        {{"--png", "a", "--morph", "1\t2\r"}, morph + "1\\t2\\r'\n"},
        {{"--png", "a", "--morph", fortyLetters + letter}, morph + fortyLetters + "...'\n"},
        {{"--png", "a", "--size", std::string(50, '1')}, size + std::string(40, '1') + "...'\n"},
        {{"--png", "a", "--size", "1\n2"}, size + "1\\n2'\n"},
        {{"--png", "a", "--scale=" + forty + forty}, scale + forty + "...'\n"},
        {{"--png", "a", "--scale", "9\n"}, scale + "9\\n'\n"},
        {{"--" + forty + "z"},
         "viewer: nepoznata opcija '--" + std::string(38, 'x') + "...' (opcije navodi viewer "
         "--help)\n"},
        {{"--x\ny"}, "viewer: nepoznata opcija '--x\\ny' (opcije navodi viewer --help)\n"},
        {{"--png", "a", "--size", "4097", "--scale", "2." + std::string(60, '0') + "1"},
         "viewer: --size 4097 uz --scale 2." + std::string(38, '0') +
             "... daje sliku od 8194 piksela, a najvise je 8192\n"},
    };
    for (const QuoteCase& c : cases) {
        // Cut to 80 bytes, as one row holds a value of 100000 digits that would flood the report
        // of a failure.
        SCOPED_TRACE(shownArguments(c.arguments).substr(0, 80));
        ExportRequest request;
        std::string error;
        EXPECT_FALSE(readOptions(c.arguments, request, error));
        EXPECT_EQ(error, c.error);
    }
}

// --morph and --scale are read as the decimals they are: whether one lies
// within its bounds is decided by its digits, however many, not by the
// nearest double.
TEST(ExportOptions, ADecimalIsWithinItsBoundsByItsDigits)
{
    // One value for either --morph or --scale; the option is a field so that both share one table
    // and one loop.
    struct BoundCase {
        std::string option;
        std::string value;
        bool accepted;
        double number;  // the nearest double, when accepted
    };
    // Thirty zeros are more digits than a double can hold, so a 1 placed after them is lost in
    // conversion and can be noticed only in the text.
    const std::string zeros(30, '0');
    // Values beside a bound come in pairs that a double cannot tell apart.
    // 0.99999999999999999999999 and 1.0000000000000000001 both become 1.0, yet --morph takes the
    // first and refuses the second, and --scale refuses the first because it lies below 1. Leading
    // zeros change nothing: thirty of them before 0.25 still give 0.25.
    const BoundCase cases[] = {
        {"--morph", "0.000000000000000000001", true, 1e-21},
        {"--morph", "0." + zeros + zeros + "1", true, 1e-61},
        {"--morph", "0.99999999999999999999999", true, 1.0},
        {"--morph", "1." + zeros, true, 1.0},
        {"--morph", zeros + "1", true, 1.0},
        {"--morph", zeros + "0.25", true, 0.25},
        {"--morph", "1.0000000000000000001", false, 0},
        {"--morph", "1." + zeros + zeros + "1", false, 0},
        {"--morph", zeros + "2", false, 0},
        {"--morph", "1" + zeros, false, 0},
        {"--scale", "1.0000000000000000000001", true, 1.0},
        {"--scale", "0.99999999999999999999999", false, 0},
        {"--scale", "7.99999999999999999999999", true, 8.0},
        {"--scale", "8." + zeros, true, 8.0},
        {"--scale", "8.0000000000000000001", false, 0},
        {"--scale", zeros + "3.5", true, 3.5},
        {"--scale", "10", false, 0},
        {"--scale", "18", false, 0},
    };
    for (const BoundCase& c : cases) {
        SCOPED_TRACE(c.option + " " + c.value);
        ExportRequest request;
        std::string error;
        // With a size of 16 even a scale of 8 gives only 128 pixels, so the limit on the picture's
        // size cannot be what refuses a row.
        const bool accepted =
            readOptions({"--png", "a", "--size", "16", c.option, c.value}, request, error);
        EXPECT_EQ(accepted, c.accepted);
        // A message must appear exactly when the value is refused; it is printed if this fails, as
        // the table does not hold its wording.
        EXPECT_EQ(error.empty(), c.accepted) << error;
        if (accepted) {
            // Exact equality on purpose: the number must be the double nearest to the text, even
            // for 1e-61 or for 7.99999999999999999999999, which becomes 8.0.
            EXPECT_EQ(c.option == "--morph" ? request.morph : request.scale, c.number);
        }
    }
}

// Each of the programs' own options may be given once: a second one, in
// either spelling, is a usage error that names it, whatever the values.
TEST(ExportOptions, AnOptionGivenTwiceIsAUsageError)
{
    // A command line that repeats an option, and the name the message must give, without the value
    // even when the spelling was --svg=b.svg.
    struct TwiceCase {
        std::vector<std::string> arguments;
        std::string option;
    };
    // Equal values do not excuse a repetition, and neither does a toolkit option standing between
    // the two. In the last row the second --png also lacks its value, and the repetition is what
    // gets reported.
    const TwiceCase cases[] = {
        {{"--png", "a.png", "--png", "b.png"}, "--png"},
        {{"--png=a.png", "--png", "a.png"}, "--png"},
        {{"--svg", "a.svg", "--svg=b.svg"}, "--svg"},
        {{"--png", "a", "--size", "100", "--size", "200"}, "--size"},
        {{"--png", "a", "--size=100", "--size=100"}, "--size"},
        {{"--png", "a", "--scale", "2", "--scale", "3"}, "--scale"},
        {{"--png", "a", "--morph", "0.5", "--morph=0.5"}, "--morph"},
        {{"--png", "a", "--color", "--color"}, "--color"},
        {{"--color", "-display", ":1", "--png", "a", "--color"}, "--color"},
        {{"--png", "a", "--png"}, "--png"},
    };
    for (const TwiceCase& c : cases) {
        SCOPED_TRACE(shownArguments(c.arguments));
        ExportRequest request;
        std::string error;
        EXPECT_FALSE(readOptions(c.arguments, request, error));
        // The full text is compared, so a second message after the first would fail as well.
        EXPECT_EQ(error, "viewer: opcija " + c.option + " sme se navesti samo jednom\n");
    }
}

}  // namespace
