/*
 * Feeds scripted input to consoleDialogue and compares everything it leaves behind: return value,
 * the globals orientation and level, both output streams and the unread input. Each row of the
 * table at the end becomes one test. The prompts are spelled out in full, so a change to a single
 * character of the console text fails here.
 */
#include "fillview/console.h"
#include "stream_fixture.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

const std::string orientationPrompt =
    "\n*****************************************"
    "\n*        Crtanje fillview               *"
    "\n*****************************************"
    "\n \n Unesite orijentaciju krive:"
    "\n L za levo orijentisanu krivu."
    "\n R za desno orijentisanu krivu."
    "\n U za gornje orijentisanu krivu."
    "\n D za donje orijentisanu krivu.\n";
const std::string levelPrompt = "\n \n Unesite nivo do kog zelite da kriva bude iscrtana:\n";
const std::string bothPrompts = orientationPrompt + levelPrompt;
const std::string lowered = "\n Nivo je ogranicen na 8.\n";
const std::string noOrientation = "\n Orijentacija krive nije uneta.\n";

struct DialogueCase {
    const char* input;
    bool goesOn;
    char orientation;
    int level;
    std::string written;
    std::string writtenToError;
    const char* leftUnread;
};

// GoogleTest finds this overload by argument type and shows the input, escaped, as the parameter's
// value.
void PrintTo(const DialogueCase& c, std::ostream* os)
{
    *os << ::testing::PrintToString(std::string(c.input));
}

class FillviewDialogue : public ::testing::TestWithParam<DialogueCase> {};

TEST_P(FillviewDialogue, ReadsOrientationAndLevel)
{
    const DialogueCase& c = GetParam();
    // The dialogue stores its answers in globals, so they are cleared to keep one case's values
    // from passing for another's.
    orientation = 0;
    level = 0;
    StreamFixture streams(c.input);
    EXPECT_EQ(consoleDialogue(streams.in(), streams.out(), streams.err()), c.goesOn);
    EXPECT_EQ(orientation, c.orientation);
    EXPECT_EQ(level, c.level);
    EXPECT_EQ(streams.written(), c.written);
    EXPECT_EQ(streams.writtenToError(), c.writtenToError);
    // This comes last because it consumes the input the dialogue left.
    EXPECT_EQ(streams.unread(), c.leftUnread);
}

// "l 9" is lowered to 8 with a message, and so is a number too large for int; one too small
// becomes INT_MIN with no message. In "Lr" the r is no number, so it stays unread and the level
// stays 0. After "q\nz\n" the orientation holds the last character read, the newline.
INSTANTIATE_TEST_SUITE_P(Inputs, FillviewDialogue, ::testing::Values(
    DialogueCase{"D\n3\n", true, 'D', 3, bothPrompts, "", "\n"},
    DialogueCase{"x\nu\n2\n", true, 'u', 2, bothPrompts, "", "\n"},
    DialogueCase{"Lr", true, 'L', 0, bothPrompts, "", "r"},
    DialogueCase{"l 9", true, 'l', 8, bothPrompts + lowered, "", ""},
    DialogueCase{"R", true, 'R', 0, bothPrompts, "", ""},
    DialogueCase{"", false, 0, 0, orientationPrompt, noOrientation, ""},
    DialogueCase{"q\nz\n", false, '\n', 0, orientationPrompt, noOrientation, ""},
    DialogueCase{"U\n-2\n", true, 'U', -2, bothPrompts, "", "\n"},
    DialogueCase{"D\n8\n", true, 'D', 8, bothPrompts, "", "\n"},
    DialogueCase{"D\n99999999999\n", true, 'D', 8, bothPrompts + lowered, "", "\n"},
    DialogueCase{"d\n-99999999999\n", true, 'd', INT_MIN, bothPrompts, "", "\n"}));

}  // namespace
