// --help and --version: answered on stdout before anything reaches GLUT, from
// anywhere on the command line; any other argument still goes to GLUT.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "viewer_fixture.h"
#include "viewer/usage.h"

namespace {

const ProgramProfile* runningProfile = nullptr;

// Run the shell with the command line; returns its result and what it printed.
struct Outcome {
    int result;
    std::string printed;
};

Outcome start(const ProgramProfile& profile, std::vector<std::string> args)
{
    runningProfile = &profile;
    testing::internal::CaptureStdout();
    const int result =
        runMain([](int argc, char** argv) { return runViewer(argc, argv, *runningProfile, FAKE_SCENE); },
                std::move(args));
    return {result, testing::internal::GetCapturedStdout()};
}

class UsageTest : public ViewerTest {};

struct AnswerCase {
    const char* what;
    std::vector<std::string> args;
    bool help;  // true: the usage; false: the version
};

const AnswerCase ANSWER_CASES[] = {
    {"help alone", {"./orrery", "--help"}, true},
    {"version alone", {"./orrery", "--version"}, false},
    {"after GLUT options", {"./orrery", "-display", ":9", "--version"}, false},
    {"the first one asked for wins", {"./orrery", "--help", "--version"}, true},
    {"version before help", {"orrery", "--version", "--help"}, false},
};

TEST_F(UsageTest, AnswersBeforeAnythingReachesGlut)
{
    for (const AnswerCase& c : ANSWER_CASES) {
        SCOPED_TRACE(c.what);
        glrec::calls.clear();
        const Outcome outcome = start(ORRERY_PROFILE, c.args);
        EXPECT_EQ(outcome.result, 0);
        EXPECT_TRUE(glrec::calls.empty()) << "first call: " << glrec::format(glrec::calls.front());
        if (c.help)
            EXPECT_EQ(outcome.printed.rfind("Usage: orrery ", 0), 0u) << outcome.printed;
        else
            EXPECT_EQ(outcome.printed, std::string("orrery ") + VIEWER_VERSION_TEXT + "\n");
    }
}

TEST_F(UsageTest, VersionIsThreeNumbers)
{
    const std::string version = VIEWER_VERSION_TEXT;
    ASSERT_FALSE(version.empty());
    int major = -1, minor = -1, patch = -1;
    char rest = 0;
    EXPECT_EQ(std::sscanf(version.c_str(), "%d.%d.%d%c", &major, &minor, &patch, &rest), 3) << version;
}

TEST_F(UsageTest, NearlyTheOptionsGoToGlut)
{
    for (const char* option : {"--helpme", "-help", "--Version", "-version"}) {
        SCOPED_TRACE(option);
        glrec::reset();
        const Outcome outcome = start(RINGSPIN_PROFILE, {"./ringspin", option});
        EXPECT_EQ(outcome.printed, "");
        EXPECT_EQ(glrec::initArgs, (std::vector<std::string>{"./ringspin", option}));
        EXPECT_EQ(glrec::count(glrec::calls, "glutMainLoop"), 1);
    }
}

// Each program's help names its own keys with what they do.
struct HelpCase {
    const ProgramProfile& profile;
    std::vector<std::string> lines;
};

const HelpCase HELP_CASES[] = {
    {ORRERY_PROFILE, {"  i                       eye nearer, stops at 0", "  m                       eye farther",
                      "  k                       orbit slower, stops at 0",
                      "  upper-case letters      act as lower case", "  left button             bodies move"}},
    {FLATORBITS_PROFILE, {"  m                       eye nearer, stops at 0", "  i                       eye farther",
                          "  k                       orbit slower, can run backwards"}},
    {RINGSPIN_PROFILE, {"  m                       eye nearer, passes through 0",
                        "  x, y, z                 orbit about the X, Y or Z axis",
                        "  left button             spin on", "  middle or right button  spin off, the camera goes on"}},
};

TEST_F(UsageTest, HelpListsTheProgramsOwnControls)
{
    for (const HelpCase& c : HELP_CASES) {
        SCOPED_TRACE(c.profile.name);
        const Outcome outcome = start(c.profile, {c.profile.name, "--help"});
        for (const std::string& line : c.lines)
            EXPECT_NE(outcome.printed.find(line + "\n"), std::string::npos) << line << "\nin:\n" << outcome.printed;
        const bool upperCaseListed = outcome.printed.find("upper-case") != std::string::npos;
        EXPECT_EQ(upperCaseListed, c.profile.upperCaseKeys);
    }
}

// An answer that cannot be written is a failure told on stderr, as for the
// shell's own commands; one that can is a success with nothing to tell.
struct WriteCase {
    const char* what;
    const char* option;
    const char* outPath;     // where the answer goes
    int status;
    const char* toldOnErr;   // what stderr gets
};

const WriteCase WRITE_CASES[] = {
    {"help to a full device", "--help", "/dev/full", 1, "orrery: write error: No space left on device\n"},
    {"version to a full device", "--version", "/dev/full", 1, "orrery: write error: No space left on device\n"},
    {"version to a writable file", "--version", nullptr, 0, ""},
};

// The whole content of a stream that was written to.
std::string contentOf(std::FILE* file)
{
    std::fflush(file);
    std::rewind(file);
    std::string text;
    for (int c; (c = std::fgetc(file)) != EOF;)
        text += char(c);
    return text;
}

TEST(UsageWriteTest, AFailedWriteIsToldAndFails)
{
    for (const WriteCase& c : WRITE_CASES) {
        SCOPED_TRACE(c.what);
        std::FILE* out = c.outPath != nullptr ? std::fopen(c.outPath, "w") : std::tmpfile();
        std::FILE* err = std::tmpfile();
        ASSERT_NE(out, nullptr);
        ASSERT_NE(err, nullptr);
        std::vector<std::string> args = {"orrery", c.option};
        std::vector<char*> argv;
        for (std::string& arg : args)
            argv.push_back(arg.data());
        const std::optional<int> status =
            answerInfoOption(int(argv.size()), argv.data(), ORRERY_PROFILE, out, err);
        ASSERT_TRUE(status.has_value());
        EXPECT_EQ(*status, c.status);
        EXPECT_EQ(contentOf(err), c.toldOnErr);
        if (c.outPath == nullptr) {
            EXPECT_EQ(contentOf(out), std::string("orrery ") + VIEWER_VERSION_TEXT + "\n");
        }
        std::fclose(out);
        std::fclose(err);
    }
}

TEST(UsageWriteTest, NoOptionNoAnswer)
{
    std::string name = "orrery", display = "-display", where = ":9";
    char* argv[] = {name.data(), display.data(), where.data()};
    EXPECT_FALSE(answerInfoOption(3, argv, ORRERY_PROFILE, stdout, stderr).has_value());
}

}  // namespace
