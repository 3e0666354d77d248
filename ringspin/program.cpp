// ringspin's record: its profile, how it is shown and its scene procedures.
// Derived camera constants are written as the expressions they come from,
// evaluated in double precision. Its camera is slow, so the still picture
// waits longer and the moving picture is sped up by the "faster" key; the
// icon's square holds the centre disc and the nearest rings.
#include <GL/glut.h>

#include "ringspin/scene.h"

namespace ringspin {

constexpr double PI_APPROX = 3.14156;  // pi as ringspin's camera knows it

const ViewerProgram PROGRAM = {
    .profile = {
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
    },
    .showcase = {
        .description = "five concentric rings, each in ten colour bands and stacked at different heights, and six "
                       "filled discs, one above the centre and one riding each ring; while the spin is on, every "
                       "ring and disc turns about the vertical axis at its own rate",
        .viewHint = "the camera starts level with the rings, seeing them edge-on, and circles them slowly",
        .seconds = 8,
        .fasterPresses = 12,
        .iconCrop = {.width = 200, .height = 200, .x = 100, .y = 50},
        .desktop = {.name = "Ring Spin", .genericName = "Spinning rings", .categories = "Graphics;3DGraphics;",
                    .keywords = "rings;discs;spin;3D;OpenGL;"},
    },
    .scene = {initScene, display, tickAll, nullptr},
};

}  // namespace ringspin
