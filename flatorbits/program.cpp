// flatorbits' record: its profile, how it is shown and its scene procedures.
// Derived camera constants are written as the expressions they come from,
// evaluated in double precision from flatorbits' single-precision pi. The
// still picture waits until the camera has left the edge-on view it starts
// in; the icon's square holds the sun and the nearest planets.
#include <GL/glut.h>

#include "flatorbits/scene.h"

namespace flatorbits {

const ViewerProgram PROGRAM = {
    .profile = {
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
    },
    .showcase = {
        .description = "a red sun, four planets on circular orbits, and a field of 1000 stars that twinkle "
                       "because every frame draws them with new random sizes",
        .viewHint = nullptr,
        .seconds = 3,
        .fasterPresses = 0,
        .iconCrop = {.width = 280, .height = 280, .x = 240, .y = 180},
        .desktop = {.name = "Flat Orbits", .genericName = "Solar system viewer", .categories = "Education;Astronomy;",
                    .keywords = "solar system;planets;orbit;stars;OpenGL;"},
    },
    .scene = {initScene, display, tickAll, tickCamera},
};

}  // namespace flatorbits
