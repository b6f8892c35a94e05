/*
 * Feeds typed text to consoleDialogue through a StreamFixture, then checks the global level, the
 * exact bytes written and the input left unread. The label test skips the dialogue: it sets the
 * same global itself and compares what levelLabel builds from it.
 */
#include "flakeview/console.h"
#include "flakeview/koch.h"
#include "stream_fixture.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

const std::string prompt =
    "\n*****************************************"
    "\n*          Crtanje flakeview            *"
    "\n*****************************************"
    "\n \n Unesite nivo flakeview:";
const std::string lowered = "\n Nivo je ogranicen na 10.\n";

struct DialogueCase {
    const char* input;
    int level;
    std::string written;
    const char* leftUnread;
};

// GoogleTest finds this overload by argument type; it prints the input as a quoted string with
// escapes, so newlines and tabs show in a failure.
void PrintTo(const DialogueCase& c, std::ostream* os)
{
    *os << ::testing::PrintToString(std::string(c.input));
}

class FlakeviewDialogue : public ::testing::TestWithParam<DialogueCase> {};

TEST_P(FlakeviewDialogue, ReadsLevelAndWritesExactBytes)
{
    const DialogueCase& c = GetParam();
    // Cleared first, so that "abc", which expects 0, can't pass on a level left by an earlier
    // case.
    level = 0;
    StreamFixture streams(c.input);
    consoleDialogue(streams.in(), streams.out());
    EXPECT_EQ(level, c.level);
    EXPECT_EQ(streams.written(), c.written);
    EXPECT_EQ(streams.unread(), c.leftUnread);
}

// Too large an input, 99999999999, ends at 10 with the notice; -99999999999 ends at INT_MIN
// without one, as there is no lower limit.
INSTANTIATE_TEST_SUITE_P(Inputs, FlakeviewDialogue, ::testing::Values(
    DialogueCase{"7\n", 7, prompt, "\n"},
    DialogueCase{"abc", 0, prompt, "abc"},
    DialogueCase{"", 0, prompt, ""},
    DialogueCase{"  12abc", 10, prompt + lowered, "abc"},
    DialogueCase{"-3", -3, prompt, ""},
    DialogueCase{"15", 10, prompt + lowered, ""},
    DialogueCase{"10", 10, prompt, ""},
    DialogueCase{"99999999999", 10, prompt + lowered, ""},
    DialogueCase{"2147483647", 10, prompt + lowered, ""},
    DialogueCase{"-2147483648", INT_MIN, prompt, ""},
    DialogueCase{"-99999999999", INT_MIN, prompt, ""},
    DialogueCase{"+4", 4, prompt, ""},
    DialogueCase{"4 5", 4, prompt, " 5"},
    DialogueCase{"\t\n 3\n", 3, prompt, "\n"}));

}  // namespace

#include "flakeview/frame.h"

TEST(LevelLabel, PlainDecimalWithSign)
{
    for (const auto& [value, text] : {std::pair{7, "nivoa 7"}, {0, "nivoa 0"},
                                      {-3, "nivoa -3"}, {10, "nivoa 10"},
                                      {INT_MIN, "nivoa -2147483648"}}) {
        level = value;
        EXPECT_EQ(levelLabel(), text);
    }
}
