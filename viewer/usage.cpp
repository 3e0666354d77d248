// The controls table, usage and version of a program, all read from its
// profile, so that --help, the facts and the web pages say what the code does.
#include "viewer/usage.h"

#include <cerrno>
#include <cstring>

#include "viewer/camera.h"
#include "viewer/console.h"

#ifndef VIEWER_VERSION
#error "VIEWER_VERSION must name the project's version"
#endif

const char* const VIEWER_VERSION_TEXT = VIEWER_VERSION;

static const char* const HELP_OPTION = "--help";
static const char* const VERSION_OPTION = "--version";
static const int INPUT_COLUMN = 23;  // characters of the input column in --help
#ifdef _WIN32
static const char* const GLUT_OPTIONS = "GLUT options";  // Windows has no X display to name
#else
static const char* const GLUT_OPTIONS = "GLUT options such as -display DISPLAY";
#endif

static std::string keyText(unsigned char key)
{
    return std::string(1, char(key));
}

std::vector<ControlRow> controlRows(const ProgramProfile& profile)
{
    std::vector<ControlRow> rows = {
        {keyText(profile.nearerKey),
         profile.distanceStopsAtZero ? "eye nearer, stops at 0" : "eye nearer, passes through 0"},
        {keyText(profile.fartherKey), "eye farther"},
        {keyText(FASTER_KEY), "orbit faster"},
        {keyText(SLOWER_KEY), profile.speedStopsAtZero ? "orbit slower, stops at 0" : "orbit slower, can run backwards"},
        {keyText(axisKey(AxisMode::X)) + ", " + keyText(axisKey(AxisMode::Y)) + ", " + keyText(axisKey(AxisMode::Z)),
         "orbit about the X, Y or Z axis"},
    };
    if (profile.upperCaseKeys)
        rows.push_back({"upper-case letters", "act as lower case"});
    rows.push_back({"left button", profile.motionOnText});
    rows.push_back({"middle or right button", profile.motionOffText});
    return rows;
}

void printUsage(const ProgramProfile& profile, std::FILE* out)
{
    std::fprintf(out, "Usage: %s [--help] [--version] [%s]\n", profile.name, GLUT_OPTIONS);
    std::fprintf(out, "%s: %s.\n\nControls:\n", profile.name, profile.summary);
    for (const ControlRow& row : controlRows(profile))
        std::fprintf(out, "  %-*s %s\n", INPUT_COLUMN, row.input.c_str(), row.action.c_str());
    std::fprintf(out, "\nThere is no quit key: close the window to end the program.\n");
}

void printVersion(const ProgramProfile& profile, std::FILE* out)
{
    std::fprintf(out, "%s %s\n", profile.name, VIEWER_VERSION_TEXT);
}

// Flush an answer; a write that failed on the way, or the flush itself, is
// told on err ("write error", with the reason the failed write or flush
// gave: an unbuffered stream, such as a device on Windows, fails while the
// answer is printed). Returns the exit status.
static int finishAnswer(const ProgramProfile& profile, std::FILE* out, std::FILE* err, int printReason)
{
    errno = 0;
    const bool flushed = std::fflush(out) == 0;
    const int reason = flushed ? printReason : errno;
    if (flushed && !std::ferror(out))
        return 0;
    if (reason != 0)
        std::fprintf(err, "%s: write error: %s\n", profile.name, std::strerror(reason));
    else
        std::fprintf(err, "%s: write error\n", profile.name);
    return 1;
}

std::optional<int> answerInfoOption(int argc, char** argv, const ProgramProfile& profile, std::FILE* out,
                                    std::FILE* err)
{
    for (int i = 1; i < argc && argv[i] != nullptr; ++i) {
        const bool help = std::strcmp(argv[i], HELP_OPTION) == 0;
        if (!help && std::strcmp(argv[i], VERSION_OPTION) != 0)
            continue;
        useStartingConsole();
        errno = 0;
        if (help)
            printUsage(profile, out);
        else
            printVersion(profile, out);
        return finishAnswer(profile, out, err, errno);
    }
    return std::nullopt;
}
