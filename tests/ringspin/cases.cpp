// What ringspin must do in the viewer core's shared behaviours: its rows of
// the core's tables (tests/viewer/).
#include <GL/glut.h>

#include "ringspin_fixture.h"

using glrec::B;
using glrec::call;
using glrec::Call;
using glrec::E;
using glrec::fn;

namespace {

// One turn of 6.28312 takes 720 * 50 = 36000 of these steps, which agrees with firstWrapTick 36001
// in the camera rows, so the two values have to change together. It is also smaller than the
// 0.0005 that a speed key adds or takes away, so the first k is expected to end at 0 and not at a
// negative step.
constexpr double STEP = 0.0001745311111111111;  // 2 * 3.14156 / 720 / 50

// ringspin's start-up for a command line of argc words, the first its path:
// the scene's set-up first, then the callbacks; titled with that path.
std::vector<Call> startupStream(int argc, const char* path)
{
    // The order matters: the window comes before the first gl call, because OpenGL needs the
    // context it creates, and glutMainLoop comes last, because the callbacks have to be registered
    // before it takes over. argc counts the option words too, so "-display :7" after the path
    // gives 3. The projection matrix is still selected at the end; each frame selects GL_MODELVIEW
    // for itself. The calls from glClearColor to gluPerspective are the ones scene_test.cpp
    // expects of initScene, so a change to the set-up has to be made in both places.
    return {
        call("glutInit", argc),
        call("glutInitDisplayMode", B{GLUT_DOUBLE | GLUT_RGB}),
        call("glutInitWindowSize", 300, 300),
        call("glutInitWindowPosition", 100, 100),
        call("glutCreateWindow", path),
        call("initScene", 0.0),
        call("glClearColor", 0.0f, 0.0f, 0.0f, 0.0f),
        call("glShadeModel", E{GL_FLAT}),
        call("glMatrixMode", E{GL_PROJECTION}),
        call("glLoadIdentity"),
        call("gluPerspective", 90.0, 1.0, 0.1, 200.0),
        call("glutDisplayFunc", fn(display)),
        call("glutIdleFunc", fn(tickAll)),
        call("glutKeyboardFunc", fn(onKey)),
        call("glutMouseFunc", fn(onMouse)),
        call("glutMainLoop"),
    };
}

// The spin measures the scene's motion.
double spin() { return spinAngle; }

// Every tick posts one redisplay and nothing else, spinning or not.
void checkTick(void (*tick)(), bool)
{
    // The comparison takes in everything the recorder holds, and nothing is cleared here, so the
    // recorder must be empty on entry or earlier calls would fail the check. The bool is left
    // unnamed because the expected stream is the same for both of its values.
    tick();
    EXPECT_CALLS((std::vector<Call>{call("glutPostRedisplay")}), glrec::calls);
}

// spinAngle after one, two, three and four ticks of spin, each step rounded
// to single precision.
constexpr float ONE = 0x1.47ae14p-7f, TWO = 0x1.47ae14p-6f, THREE = 0x1.eb851ep-6f, FOUR = 0x1.47ae14p-5f;

}  // namespace

namespace ringspin {

// The extern declaration in ringspin_fixture.h gives this const object external linkage; without
// that include it would be private to this file. It is filled at run time, since startupStream
// builds vectors, so static initialisers elsewhere must not read it. In the mouse steps the angle
// grows by about 0.01 in each row whose flag is true: two left presses give 0.01 and 0.02, the
// left release leaves the spin on and gives 0.03, the right press holds 0.03, and the next left
// press gives 0.04. The "j j k" step is written as a sum to repeat the rounding of the key
// presses.
const ProgramCases CASES = {
    .resetScene = resetScene,
    .startup = {
        .runs = {{{"../odd dir/bin/ringspin", "-iconic"}, startupStream(2, "../odd dir/bin/ringspin")},
                 {{"./build/bin/ringspin", "-display", ":7"}, startupStream(3, "./build/bin/ringspin")}},
        .title = nullptr,
        .distance = 90,
        .sceneMotion = 0,  // the spin starts off
    },
    .mouse = {
        .motion = spin,
        .checkTick = checkTick,
        .flag = true,
        .steps = {
            {NO_EVENT, 0, {}, false, 0},  // no click: the spin starts off
            {GLUT_RIGHT_BUTTON, GLUT_DOWN, {}, false, 0},
            {GLUT_LEFT_BUTTON, GLUT_UP, {}, false, 0},
            {GLUT_LEFT_BUTTON, GLUT_DOWN, {}, true, ONE},
            {GLUT_LEFT_BUTTON, GLUT_DOWN, {}, true, TWO},
            {GLUT_LEFT_BUTTON, GLUT_UP, {}, true, THREE},
            {GLUT_RIGHT_BUTTON, GLUT_DOWN, {}, false, THREE},
            {GLUT_LEFT_BUTTON, GLUT_DOWN, {}, true, FOUR},
            {GLUT_MIDDLE_BUTTON, GLUT_DOWN, {}, false, FOUR},
            {GLUT_MIDDLE_BUTTON, GLUT_UP, {}, false, FOUR},
            // Presses store 1 or 0 whatever the flag held; nothing else counts.
            {GLUT_RIGHT_BUTTON, GLUT_DOWN, {}, false},
            {GLUT_LEFT_BUTTON, GLUT_UP, {}, false},
            {GLUT_LEFT_BUTTON, GLUT_DOWN, {}, true},
            {GLUT_LEFT_BUTTON, GLUT_DOWN, {}, true},
            {GLUT_LEFT_BUTTON, GLUT_UP, {}, true},
            {3, GLUT_DOWN, {}, true},
            {4, GLUT_DOWN, {}, true},
            {GLUT_RIGHT_BUTTON, GLUT_UP, {}, true},
            {GLUT_MIDDLE_BUTTON, GLUT_DOWN, {}, false},
            {GLUT_LEFT_BUTTON, GLUT_DOWN, {}, true},
            {GLUT_RIGHT_BUTTON, GLUT_DOWN, {}, false},
            {GLUT_MIDDLE_BUTTON, GLUT_DOWN, {}, false},
        },
    },
    .camera = {
        .startDistance = 90,
        .startStep = STEP,
        .fullTurn = 6.28312,     // 2 * 3.14156
        .quarterTurn = 1.57078,  // 3.14156 / 2
        .eyeHeightZ = 0,
        .firstWrapTick = 36001,
        .startStopsScene = true,
        .yKeySetsUp = true,
    },
    .keys = {
        {.what = "nearer to 0", .keys = "m", .times = 90, .distance = 0},
        {.what = "through 0", .keys = "m", .times = 91, .distance = -1},
        {.what = "farther", .keys = "i", .times = 7, .distance = 97},
        {.what = "first k stops", .keys = "k", .step = 0},
        {.what = "j from 0", .keys = "j", .fromStep = 0, .step = 0.0005},
        {.what = "k at exactly the step", .keys = "jk", .fromStep = 0, .step = 0},
        {.what = "j j k", .keys = "jjk", .fromStep = 0, .step = 0.0005 + 0.0005 - 0.0005},
        {.what = "camera keys post a redisplay each", .keys = "imjkxyz", .redisplays = 7},
        {.what = "other keys change and post nothing", .keys = "q\x1b", .distance = 90, .step = STEP,
         .axis = AxisMode::Y, .redisplays = 0},
    },
    .upperCaseActs = false,
    .upperCase = {
        {.what = "upper-case distance keys ignored", .keys = "IM", .times = 5, .distance = 90},
        {.what = "upper-case speed keys ignored", .keys = "JJ", .fromStep = 0, .step = 0},
        {.what = "upper-case X ignored", .keys = "zX", .axis = AxisMode::Z},
        {.what = "upper-case Z ignored", .keys = "xZ", .axis = AxisMode::X},
        {.what = "upper-case keys change and post nothing", .keys = "IMJKXYZ", .distance = 90, .step = STEP,
         .axis = AxisMode::Y, .redisplays = 0},
    },
    .helpLines = {"  m                       eye nearer, passes through 0",
                  "  x, y, z                 orbit about the X, Y or Z axis", "  left button             spin on",
                  "  middle or right button  spin off, the camera goes on"},
    .digest = {173877, 0x115f94158b6fae6c},
};

}  // namespace ringspin
