// The three programs' profiles. Derived camera constants are written as the
// expressions they come from, evaluated in double precision.
#include <GL/glut.h>

#include "viewer/camera.h"
#include "viewer/profile.h"

// Designated initialisers must keep the order of the fields in ProgramProfile. With
// MotionHold::IdleCallback the bodies move from the start, since registerCallbacks installs
// tickAll; a middle or right press swaps in tickCamera. The start distance is a whole multiple of
// distanceStep, so 20 nearer presses land on exactly 0, the one value at which the stop holds. The
// start step, about 0.0087, is below speedStep, so the first "k" already gives 0.
const ProgramProfile ORRERY_PROFILE = {
    .name = "orrery",
    .summary = "a lit solar system of solid spheres seen from an orbiting camera",
    .motionOnText = "bodies move",
    .motionOffText = "bodies stop, the camera goes on",

    .windowWidth = 500, .windowHeight = 500,
    .windowX = 0, .windowY = 0,
    .title = "Velmora",
    .displayMode = GLUT_DOUBLE | GLUT_RGB | GLUT_DEPTH,
    .startupOrder = StartupOrder::CallbacksThenScene,
    .callbackOrder = {Callback::Mouse, Callback::Keyboard, Callback::Display, Callback::Idle},
    .motionHold = MotionHold::IdleCallback,
    .cameraStopsMotion = false,

    .startDistance = 100,
    .startThetaStep = 2 * PI_APPROX / 720,  // one turn in 720 ticks
    .fullTurn = 2 * PI_APPROX,
    .quarterTurn = 1.57,
    .eyeHeightZ = 25,
    .upSetByYKey = false,

    .nearerKey = 'i',
    .fartherKey = 'm',
    .distanceStep = 5,
    .distanceStopsAtZero = true,
    .speedStep = 0.01,
    .speedStopsAtZero = true,
    .upperCaseKeys = true,
    .keyRedisplay = KeyRedisplay::Never,
};

// The nearer and farther keys are the reverse of orrery's. PI_SINGLE is cast before it is divided,
// so the division is done in double. speedStep equals the start step: one "k" halts the orbit and
// a second turns it backwards at the starting pace.
const ProgramProfile FLATORBITS_PROFILE = {
    .name = "flatorbits",
    .summary = "a planar solar system of filled discs with a twinkling star field",
    .motionOnText = "planets move",
    .motionOffText = "planets stop, the camera goes on",

    .windowWidth = 800, .windowHeight = 800,
    .windowX = 0, .windowY = 0,
    .title = "Quendal",
    .displayMode = GLUT_DOUBLE | GLUT_RGB,
    .startupOrder = StartupOrder::CallbacksThenScene,
    .callbackOrder = {Callback::Mouse, Callback::Display, Callback::Keyboard, Callback::Idle},
    .motionHold = MotionHold::IdleCallback,
    .cameraStopsMotion = false,

    .startDistance = 120,
    .startThetaStep = double(PI_SINGLE) / 360,  // one turn in 720 ticks
    .fullTurn = 2 * double(PI_SINGLE),
    .quarterTurn = double(PI_SINGLE) / 2,
    .eyeHeightZ = 5,
    .upSetByYKey = false,

    .nearerKey = 'm',
    .fartherKey = 'i',
    .distanceStep = 5,
    .distanceStopsAtZero = true,
    .speedStep = double(PI_SINGLE) / 360,
    .speedStopsAtZero = false,  // the step may become negative: the eye runs backwards
    .upperCaseKeys = false,
    .keyRedisplay = KeyRedisplay::EveryKey,
};

// With MotionHold::Flag a mouse press only writes sceneMotion, and tickAll stays the idle
// callback. The start step is about 0.000175, well under speedStep, so one "k" stops the orbit,
// while the showcase's 12 "faster" presses raise it to about 0.0062, some 35 times the start. From
// 90, the 91st nearer press gives -1.
const ProgramProfile RINGSPIN_PROFILE = {
    .name = "ringspin",
    .summary = "banded rings and discs spinning about the vertical axis",
    .motionOnText = "spin on",
    .motionOffText = "spin off, the camera goes on",

    .windowWidth = 300, .windowHeight = 300,
    .windowX = 100, .windowY = 100,
    .title = nullptr,  // the window is titled with the program's own path
    .displayMode = GLUT_DOUBLE | GLUT_RGB,
    .startupOrder = StartupOrder::SceneThenCallbacks,
    .callbackOrder = {Callback::Display, Callback::Idle, Callback::Keyboard, Callback::Mouse},
    .motionHold = MotionHold::Flag,
    .cameraStopsMotion = true,  // the spin starts off

    .startDistance = 90,
    .startThetaStep = 2 * PI_APPROX / 720 / 50,  // about 36,000 ticks a turn
    .fullTurn = 2 * PI_APPROX,
    .quarterTurn = PI_APPROX / 2,
    .eyeHeightZ = 0,
    .upSetByYKey = true,

    .nearerKey = 'm',
    .fartherKey = 'i',
    .distanceStep = 1,
    .distanceStopsAtZero = false,  // the distance passes through 0 to negative values
    .speedStep = 0.0005,
    .speedStopsAtZero = true,
    .upperCaseKeys = false,
    .keyRedisplay = KeyRedisplay::CameraKeysOnly,
};
