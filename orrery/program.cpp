// orrery's record: its profile, how it is shown and its scene procedures.
// Derived camera constants are written as the expressions they come from,
// evaluated in double precision. The still picture waits until the camera
// has left the edge-on view it starts in; the icon's square holds the sun and
// the nearest bodies and leaves out most of the empty sky.
#include <GL/glut.h>

#include "orrery/bodies.h"

namespace orrery {

constexpr double PI_APPROX = 3.14156;  // pi as orrery's camera knows it

const ViewerProgram PROGRAM = {
    .profile = {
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
    },
    .showcase = {
        .description = "an orange sun, a blue and a red planet, a belt of 100 small bodies, a cloud of 1000 tiny "
                       "moons circling the blue planet, a large planet orbiting in a perpendicular plane, and 50 "
                       "background stars, all shaded by one directional light",
        .viewHint = nullptr,
        .seconds = 3,
        .fasterPresses = 0,
        .iconCrop = {.width = 300, .height = 300, .x = 100, .y = 195},
        .desktop = {.name = "Orrery", .genericName = "Solar system viewer", .categories = "Education;Astronomy;",
                    .keywords = "solar system;planets;orbit;3D;OpenGL;"},
    },
    .scene = {initScene, display, tickAll, tickCamera},
};

}  // namespace orrery
