// What each program must do in the viewer core's shared behaviours, written
// out by hand in tests/NAME/cases.cpp: the rows of the core's tables
// (tests/viewer/), one program a row, the programs taken from their list.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "callmatch.h"
#include "glrecorder.h"
#include "tools/command_line.h"
#include "tools/stream_digest.h"
#include "viewer/camera.h"
#include "viewer/program.h"

// One start-up from main to the main loop with a command line: every call,
// with the mark call("initScene", distance) where the scene's own set-up
// starts and the camera's distance at that moment.
struct StartupRun {
    std::vector<std::string> commandLine;
    std::vector<glrec::Call> stream;
};

struct StartupCase {
    std::vector<StartupRun> runs;
    const char* title;          // the window's title; nullptr: the path the program was started by
    double distance;            // the camera's distance after start-up
    unsigned char sceneMotion;  // SceneMotion after start-up, when it was 1 before
};

constexpr int NO_EVENT = -1000;  // a mouse step's button: no event before the tick

// One mouse event, then one tick.
struct MouseStep {
    int button, state;
    std::vector<glrec::Call> registered;   // what the event hands to GLUT
    bool moving;                           // whether the scene moves from then on
    std::optional<double> motionAfterTick = std::nullopt;  // the scene's motion measure after the tick
};

struct MouseCase {
    double (*motion)();  // a measure of the scene's motion, such as a planet's angle
    // Run the tick and check what else it must show of the scene, moving or
    // not, in its calls (glrec::calls) and state (nullptr: just run it).
    void (*checkTick)(void (*tick)(), bool moving);
    bool flag;           // SceneMotion is held in a one-byte flag, not by the idle callback
    std::vector<MouseStep> steps;  // from the start-up on
};

// The camera's start values, turns and rules, exact to the last bit.
struct CameraCase {
    double startDistance;   // world units
    double startStep;       // radians per tick
    double fullTurn;        // theta wraps strictly above this, radians
    double quarterTurn;     // the lead of the up vector in "x" and "z" modes, radians
    double eyeHeightZ;      // eyeZ in "z" mode, world units
    int firstWrapTick;      // the tick at the start step on which theta first wraps
    bool startStopsScene;   // initCamera puts the axis back to "y" and SceneMotion off
    bool yKeySetsUp;        // the "y" key sets the up vector at once, and ticks in "y" mode leave it
};

// Keys typed on a started camera, and what they leave. A row checks only what it names.
struct KeyCase {
    const char* what;
    const char* keys;
    int times = 1;                       // the keys typed this many times over
    std::optional<double> fromDistance = std::nullopt;  // the distance before, if not the start's
    std::optional<double> fromStep = std::nullopt;      // the step before, if not the start's
    std::optional<double> distance = std::nullopt;      // the distance after
    std::optional<double> step = std::nullopt;          // the step after
    std::optional<AxisMode> axis = std::nullopt;        // the axis after
    std::optional<int> redisplays = std::nullopt;       // glutPostRedisplay calls, the keys' only calls
};

struct ProgramCases {
    void (*resetScene)();  // the program's own state as at load
    StartupCase startup;
    MouseCase mouse;
    CameraCase camera;
    std::vector<KeyCase> keys;       // lower-case and other keys
    bool upperCaseActs;              // upper-case letters act as lower case
    std::vector<KeyCase> upperCase;  // upper-case letters
    std::vector<std::string> helpLines;  // lines --help must hold
    StreamDigest digest;             // the whole call stream (tools/stream_digest.h)
};

// A start-up stream without the mark of the scene's set-up: what main makes.
inline std::vector<glrec::Call> withoutMark(const std::vector<glrec::Call>& stream)
{
    return glrec::without(stream, {"initScene"});
}

// Run a program's main with each of its start-up cases' command lines, from
// a fresh start (`fresh`), and expect what its cases say: main hands the
// program's record to the shell.
inline void expectMainStartsAsItsCasesSay(int (*entry)(int, char**), const StartupCase& startup, void (*fresh)())
{
    for (const StartupRun& run : startup.runs) {
        SCOPED_TRACE(run.commandLine.front());
        fresh();
        CommandLine line(run.commandLine);
        EXPECT_EQ(entry(line.argc(), line.argv()), 0);
        EXPECT_CALLS(withoutMark(run.stream), glrec::calls);
        EXPECT_EQ(glrec::initArgs, run.commandLine);
    }
}
