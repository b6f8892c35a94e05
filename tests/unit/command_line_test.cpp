/*
 * Runs answerOwnOption on a table of argument lists and checks its return value and what it prints
 * to a temporary stream. Each case builds a fresh argv and stream, so no output carries over to
 * the next.
 */
#include "common/command_line.h"
#include "stream_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// For --help, written is just the start of the expected output; for the others it is the whole.
struct Case {
    std::vector<std::string> arguments;  // after the program's name
    bool answered;
    std::string written;
};

TEST(OwnOptions, HelpAndVersionAreAnsweredEverythingElseGoesOn)
{
    const std::string version = std::string("viewer ") + CURVES_VERSION + "\n";
    for (const Case& c : {Case{{}, false, ""},
                          Case{{"--help"}, true, "usage\n"},  // and the shared part
                          Case{{"--version"}, true, version},
                          Case{{"-display", ":1", "--version"}, true, version},
                          Case{{"--version", "--help"}, true, version},
                          Case{{"-display", ":1", "-geometry", "10x10"}, false, ""},
                          Case{{"-help", "--helpme", "help"}, false, ""}}) {
        std::vector<char*> argv{const_cast<char*>("viewer")};
        for (const std::string& a : c.arguments)
            argv.push_back(const_cast<char*>(a.c_str()));
        // The closing null is part of argv but not of the count passed, hence size() - 1.
        argv.push_back(nullptr);
        StreamFixture streams("");
        EXPECT_EQ(answerOwnOption(static_cast<int>(argv.size() - 1), argv.data(), "viewer",
                                  "usage\n", streams.out()),
                  c.answered);
        // --help: the program's own text first, then the mouse and the options.
        const std::string written = streams.written();
        EXPECT_EQ(written.substr(0, c.written.size()), c.written);
        // Extra text must follow for --help alone, which also makes an expected "" mean that
        // nothing was printed.
        EXPECT_EQ(written.size() > c.written.size(), c.arguments == std::vector<std::string>{"--help"});
    }
}

}  // namespace
