// What flatorbits must do in the viewer core's shared behaviours: its rows of
// the core's tables (tests/viewer/).
#include <GL/glut.h>

#include "flatorbits_fixture.h"

using glrec::B;
using glrec::call;
using glrec::Call;
using glrec::E;
using glrec::fn;

namespace {

// Holds the expected behaviour of flatorbits as data: its start-up calls, the outcome of mouse and
// key steps, the camera's figures and a digest, gathered in CASES. The helpers before it fill its
// fields: startupStream, STOPS and MOVES give expected calls, while planetAngle and checkTick are
// passed as functions for the table's user to call. Callbacks are matched by address through fn.
// STOPS and MOVES have to stay above CASES, which copies them while it is initialised, since
// objects in one file are initialised in order of definition.
constexpr double STEP = 0.008726639217800564;  // flatorbits' pi / 360 in double: its start and speed step

// flatorbits' start-up for a command line of argc words: display registered
// before keyboard, then the scene's set-up.
std::vector<Call> startupStream(int argc)
{
    // Order and argument types both count in a comparison: 0.0f for glClearColor and 0.0 for
    // gluPerspective's doubles are different kinds, so dropping or adding an f makes a call
    // unequal. Only the glutInit count depends on argc.
    return {
        call("glutInit", argc),
        call("glutInitDisplayMode", B{GLUT_DOUBLE | GLUT_RGB}),
        call("glutInitWindowSize", 800, 800),
        call("glutInitWindowPosition", 0, 0),
        call("glutCreateWindow", "Quendal"),
        call("glutMouseFunc", fn(onMouse)),
        call("glutDisplayFunc", fn(display)),
        call("glutKeyboardFunc", fn(onKey)),
        call("glutIdleFunc", fn(tickAll)),
        call("initScene", 0.0),
        call("glClearColor", 0.0f, 0.0f, 0.0f, 0.0f),
        call("glMatrixMode", E{GL_PROJECTION}),
        call("glLoadIdentity"),
        call("gluPerspective", 90.0, 1.0, 0.1, 400.0),
        call("glutMainLoop"),
    };
}

// Planet 1's angle measures the planets' motion.
double planetAngle() { return planets[0].angle; }

// Moving or not, every redisplay takes 1000 new star sizes.
void checkTick(void (*tick)(), bool)
{
    tick();
    // A full frame is over 700,000 calls, and none of them matter here, so display runs
    // unrecorded.
    glrec::recording = false;
    // Read after the tick, so that only numbers drawn by display itself are counted.
    const unsigned int before = randomState;
    display();
    // stateAfter replays 1000 draws from the saved state and then restores randomState, so the
    // check does not disturb the sequence.
    EXPECT_EQ(randomState, stateAfter(before, STARS)) << "the stars twinkle";
    // EXPECT_EQ does not return on a mismatch, so recording normally comes back on even after a
    // failed check.
    glrec::recording = true;
}

// Stopping replaces the idle callback with another one instead of removing it.
const std::vector<Call> STOPS = {call("glutIdleFunc", fn(tickCamera))};
const std::vector<Call> MOVES = {call("glutIdleFunc", fn(tickAll))};

}  // namespace

namespace flatorbits {

// The fixture's extern declaration gives this const object external linkage; without it the name
// would be local to this file. Designated initialisers must follow the order of the members, and
// members left out take their defaults. The numbers hang together: 720 steps of STEP make
// fullTurn, hence firstWrapTick; two presses of i go from 120 to 130, so a press is worth 5 and 24
// presses of m reach 0; one k takes STEP to 0 and the second to -STEP. Both start-up runs have one
// word, so they share a stream.
const ProgramCases CASES = {
    .resetScene = resetScene,
    .startup = {
        .runs = {{{"./flatorbits"}, startupStream(1)}, {{"flatorbits"}, startupStream(1)}},
        .title = "Quendal",
        .distance = 120,
        .sceneMotion = 1,
    },
    .mouse = {
        .motion = planetAngle,
        .checkTick = checkTick,
        .flag = false,
        .steps = {
            {NO_EVENT, 0, {}, true, 34},  // no click: the planets start moving
            {GLUT_LEFT_BUTTON, GLUT_DOWN, MOVES, true, 38},
            {GLUT_RIGHT_BUTTON, GLUT_DOWN, STOPS, false, 38},
            {GLUT_RIGHT_BUTTON, GLUT_DOWN, STOPS, false, 38},
            {GLUT_LEFT_BUTTON, GLUT_UP, {}, false, 38},
            {GLUT_LEFT_BUTTON, GLUT_DOWN, MOVES, true, 42},
            {GLUT_MIDDLE_BUTTON, GLUT_DOWN, STOPS, false, 42},
            {GLUT_MIDDLE_BUTTON, GLUT_UP, {}, false, 42},
            {3, GLUT_DOWN, {}, false, 42},  // a wheel step
            {GLUT_LEFT_BUTTON, GLUT_DOWN, MOVES, true, 46},
            // Every press registers the callback of its state, whatever the state was.
            {GLUT_RIGHT_BUTTON, GLUT_DOWN, STOPS, false},
            {GLUT_RIGHT_BUTTON, GLUT_UP, {}, false},
            {GLUT_RIGHT_BUTTON, GLUT_DOWN, STOPS, false},
            {GLUT_LEFT_BUTTON, GLUT_DOWN, MOVES, true},
            {GLUT_LEFT_BUTTON, GLUT_DOWN, MOVES, true},
            {GLUT_LEFT_BUTTON, GLUT_UP, {}, true},
            {GLUT_MIDDLE_BUTTON, GLUT_DOWN, STOPS, false},
            {GLUT_MIDDLE_BUTTON, GLUT_UP, {}, false},
            {3, GLUT_DOWN, {}, false},  // wheel steps and buttons GLUT does not name
            {4, GLUT_DOWN, {}, false},
            {3, GLUT_UP, {}, false},
            {-1, GLUT_DOWN, {}, false},
            {5, GLUT_DOWN, {}, false},
        },
    },
    .camera = {
        .startDistance = 120,
        .startStep = STEP,
        .fullTurn = 6.28318023681640625,       // 2 * 3.14159f
        .quarterTurn = 1.5707950592041015625,  // 3.14159f / 2
        .eyeHeightZ = 5,
        .firstWrapTick = 720,
        .startStopsScene = false,
        .yKeySetsUp = false,
    },
    .keys = {
        {.what = "nearer to 0", .keys = "m", .times = 24, .distance = 0},
        {.what = "held at 0", .keys = "m", .times = 30, .distance = 0},
        {.what = "farther", .keys = "i", .times = 2, .distance = 130},
        {.what = "first k gives exactly 0", .keys = "k", .step = 0},
        {.what = "second k goes negative", .keys = "kk", .step = -STEP},
        {.what = "j", .keys = "j", .step = 2 * STEP},
        {.what = "camera keys post a redisplay each", .keys = "imjkxyz", .redisplays = 7},
        {.what = "other keys change nothing and post a redisplay each", .keys = "q\x1b", .distance = 120,
         .step = STEP, .axis = AxisMode::Y, .redisplays = 2},
    },
    .upperCaseActs = false,
    .upperCase = {
        {.what = "upper-case distance keys ignored", .keys = "IM", .times = 5, .distance = 120},
        {.what = "upper-case speed keys ignored", .keys = "JK", .step = STEP},
        {.what = "upper-case X ignored", .keys = "zX", .axis = AxisMode::Z},
        {.what = "upper-case Z ignored", .keys = "xZ", .axis = AxisMode::X},
        {.what = "an upper-case key posts a redisplay and changes nothing", .keys = "I", .distance = 120,
         .step = STEP, .axis = AxisMode::Y, .redisplays = 1},
    },
    .helpLines = {"  m                       eye nearer, stops at 0", "  i                       eye farther",
                  "  k                       orbit slower, can run backwards"},
    .digest = {21828853, 0xb223c2433c6d4c6c},
};

}  // namespace flatorbits
