// --help and --version of every listed program: answered on stdout before
// anything reaches GLUT, from anywhere on the command line; any other
// argument still goes to GLUT.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "scratch_stream.h"
#include "viewer_fixture.h"
#include "viewer/usage.h"

namespace {

// Run the shell with the command line; returns its result and what it printed.
struct Outcome {
    int result;
    std::string printed;
};

class UsageTest : public ProgramTest {
protected:
    static Outcome start(std::vector<std::string> words)
    {
        CommandLine line(std::move(words));
        testing::internal::CaptureStdout();
        const int result = runViewer(line.argc(), line.argv(), program());
        return {result, testing::internal::GetCapturedStdout()};
    }
    static std::string name() { return profile().name; }
};
FOR_EVERY_PROGRAM(UsageTest);

struct AnswerCase {
    const char* what;
    std::vector<std::string> args;  // after the program's path
    bool help;  // true: the usage; false: the version
};

const AnswerCase ANSWER_CASES[] = {
    {"help alone", {"--help"}, true},
    {"version alone", {"--version"}, false},
    {"after GLUT options", {"-display", ":9", "--version"}, false},
    {"the first one asked for wins", {"--help", "--version"}, true},
    {"version before help", {"--version", "--help"}, false},
};

TEST_P(UsageTest, AnswersBeforeAnythingReachesGlut)
{
    for (const AnswerCase& c : ANSWER_CASES) {
        SCOPED_TRACE(c.what);
        glrec::calls.clear();
        std::vector<std::string> words = {"./" + name()};
        words.insert(words.end(), c.args.begin(), c.args.end());
        const Outcome outcome = start(words);
        EXPECT_EQ(outcome.result, 0);
        EXPECT_TRUE(glrec::calls.empty()) << "first call: " << glrec::format(glrec::calls.front());
        if (c.help)
            EXPECT_EQ(outcome.printed.rfind("Usage: " + name() + " ", 0), 0u) << outcome.printed;
        else
            EXPECT_EQ(outcome.printed, name() + " " + VIEWER_VERSION_TEXT + "\n");
    }
}

TEST(UsageVersionTest, VersionIsThreeNumbers)
{
    const std::string version = VIEWER_VERSION_TEXT;
    ASSERT_FALSE(version.empty());
    int major = -1, minor = -1, patch = -1;
    char rest = 0;
    EXPECT_EQ(std::sscanf(version.c_str(), "%d.%d.%d%c", &major, &minor, &patch, &rest), 3) << version;
}

TEST_P(UsageTest, NearlyTheOptionsGoToGlut)
{
    for (const char* option : {"--helpme", "-help", "--Version", "-version"}) {
        SCOPED_TRACE(option);
        SetUp();
        const std::vector<std::string> words = {"./" + name(), option};
        const Outcome outcome = start(words);
        EXPECT_EQ(outcome.printed, "");
        EXPECT_EQ(glrec::initArgs, words);
        EXPECT_EQ(glrec::count(glrec::calls, "glutMainLoop"), 1);
    }
}

// Each program's help names its own keys with what they do (whether it
// lists the upper-case rule is checked with the upper-case keys).
TEST_P(UsageTest, HelpListsTheProgramsOwnControls)
{
    ASSERT_FALSE(cases().helpLines.empty());
    const Outcome outcome = start({name(), "--help"});
    for (const std::string& line : cases().helpLines)
        EXPECT_NE(outcome.printed.find(line + "\n"), std::string::npos) << line << "\nin:\n" << outcome.printed;
}

// An answer that cannot be written is a failure told on stderr, as for the
// shell's own commands; one that can is a success with nothing to tell.
struct WriteCase {
    const char* what;
    const char* option;
    const char* outPath;     // where the answer goes
    int status;
    const char* toldOnErr;   // what stderr gets after the program's name, if anything
};

const WriteCase WRITE_CASES[] = {
    {"help to a full device", "--help", "/dev/full", 1, ": write error: No space left on device\n"},
    {"version to a full device", "--version", "/dev/full", 1, ": write error: No space left on device\n"},
    {"version to a writable file", "--version", nullptr, 0, ""},
};

TEST_P(UsageTest, AFailedWriteIsToldAndFails)
{
    for (const WriteCase& c : WRITE_CASES) {
        SCOPED_TRACE(c.what);
        std::FILE* out = c.outPath != nullptr ? std::fopen(c.outPath, "w") : scratchStream();
        std::FILE* err = scratchStream();
        ASSERT_NE(out, nullptr);
        ASSERT_NE(err, nullptr);
        CommandLine line({name(), c.option});
        const std::optional<int> status = answerInfoOption(line.argc(), line.argv(), profile(), out, err);
        ASSERT_TRUE(status.has_value());
        EXPECT_EQ(*status, c.status);
        EXPECT_EQ(contentOf(err), *c.toldOnErr != '\0' ? name() + c.toldOnErr : "");
        if (c.outPath == nullptr) {
            EXPECT_EQ(contentOf(out), name() + " " + VIEWER_VERSION_TEXT + "\n");
        }
        std::fclose(out);
        std::fclose(err);
    }
}

TEST_P(UsageTest, NoOptionNoAnswer)
{
    CommandLine line({name(), "-display", ":9"});
    EXPECT_FALSE(answerInfoOption(line.argc(), line.argv(), profile(), stdout, stderr).has_value());
}

}  // namespace
