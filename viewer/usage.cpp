// The controls table, usage and version of a program, all read from its
// profile, so that --help, the facts and the web pages say what the code does.
#include "viewer/usage.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include <GL/glut.h>

#include "viewer/camera.h"
#include "viewer/console.h"

#ifndef VIEWER_VERSION
#error "VIEWER_VERSION must name the project's version"
#endif

const char* const VIEWER_VERSION_TEXT = VIEWER_VERSION;
const char* const NO_QUIT_TEXT = "There is no quit key: close the window to end the program.";

static const char* const HELP_OPTION = "--help";
static const char* const VERSION_OPTION = "--version";
static const int INPUT_COLUMN = 23;  // characters of the input column in --help
#ifdef _WIN32
static const char* const GLUT_OPTIONS = "GLUT options";  // Windows has no X display to name
#else
static const char* const GLUT_OPTIONS = "GLUT options such as -display DISPLAY";
#endif

static const char* const KEY_SEPARATOR = ", ";      // between the keys of one row
static const char* const BUTTON_SEPARATOR = " or ";  // between the buttons of one row

// A row worked by the given keys.
static ControlRow keysRow(std::string keys, const char* action)
{
    return {ControlKind::Keys, std::move(keys), {}, action};
}

static ControlRow buttonsRow(std::vector<int> buttons, const char* action)
{
    return {ControlKind::Buttons, "", std::move(buttons), action};
}

std::vector<ControlRow> controlRows(const ProgramProfile& profile)
{
    const std::string axes = {char(axisKey(AxisMode::X)), char(axisKey(AxisMode::Y)), char(axisKey(AxisMode::Z))};
    std::vector<ControlRow> rows = {
        keysRow({char(profile.nearerKey)},
                profile.distanceStopsAtZero ? "eye nearer, stops at 0" : "eye nearer, passes through 0"),
        keysRow({char(profile.fartherKey)}, "eye farther"),
        keysRow({char(FASTER_KEY)}, "orbit faster"),
        keysRow({char(SLOWER_KEY)},
                profile.speedStopsAtZero ? "orbit slower, stops at 0" : "orbit slower, can run backwards"),
        keysRow(axes, "orbit about the X, Y or Z axis"),
    };
    if (profile.upperCaseKeys)
        rows.push_back({ControlKind::Letters, "", {}, "act as lower case"});
    rows.push_back(buttonsRow({GLUT_LEFT_BUTTON}, profile.motionOnText));
    rows.push_back(buttonsRow({GLUT_MIDDLE_BUTTON, GLUT_RIGHT_BUTTON}, profile.motionOffText));
    return rows;
}

// A mouse button's name as the controls table gives it.
static const char* buttonName(int button)
{
    switch (button) {
    case GLUT_LEFT_BUTTON: return "left";
    case GLUT_MIDDLE_BUTTON: return "middle";
    case GLUT_RIGHT_BUTTON: return "right";
    }
    return "other";
}

std::string controlInput(const ControlRow& row)
{
    std::string text;
    switch (row.kind) {
    case ControlKind::Keys:
        for (char key : row.keys)
            text += (text.empty() ? "" : KEY_SEPARATOR) + std::string(1, key);
        return text;
    case ControlKind::Letters:
        return "upper-case letters";
    case ControlKind::Buttons:
        for (int button : row.buttons)
            text += (text.empty() ? "" : BUTTON_SEPARATOR) + std::string(buttonName(button));
        return text + " button";
    }
    return text;
}

void printUsage(const ProgramProfile& profile, std::FILE* out)
{
    std::fprintf(out, "Usage: %s [--help] [--version] [%s]\n", profile.name, GLUT_OPTIONS);
    std::fprintf(out, "%s: %s.\n\nControls:\n", profile.name, profile.summary);
    for (const ControlRow& row : controlRows(profile))
        std::fprintf(out, "  %-*s %s\n", INPUT_COLUMN, controlInput(row).c_str(), row.action.c_str());
    std::fprintf(out, "\n%s\n", NO_QUIT_TEXT);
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
