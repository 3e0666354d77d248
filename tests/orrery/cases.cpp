// What orrery must do in the viewer core's shared behaviours: its rows of the
// core's tables (tests/viewer/).
#include <GL/glut.h>

#include "orrery_fixture.h"

using glrec::B;
using glrec::call;
using glrec::Call;
using glrec::fn;

namespace {

// orrery's start-up for a command line of argc words: callbacks first, then
// the scene's set-up.
std::vector<Call> startupStream(int argc)
{
    // Lists the calls in the order they must be recorded, each argument in its recorded kind: argc
    // and the window sizes as int, the display mode as a bit mask, the callbacks as function
    // addresses. The initScene entry is no GL call but a marker that carries a double and stands
    // just before the set-up's own calls.
    std::vector<Call> stream = {
        call("glutInit", argc),
        call("glutInitDisplayMode", B{GLUT_DOUBLE | GLUT_RGB | GLUT_DEPTH}),
        call("glutInitWindowSize", 500, 500),
        call("glutInitWindowPosition", 0, 0),
        call("glutCreateWindow", "Velmora"),
        call("glutMouseFunc", fn(onMouse)),
        call("glutKeyboardFunc", fn(onKey)),
        call("glutDisplayFunc", fn(display)),
        call("glutIdleFunc", fn(tickAll)),
        call("initScene", 0.0),  // before initCamera: distance not yet set
    };
    // The set-up's calls belong between the marker and the main loop, so they are appended here,
    // before glutMainLoop. Moving either step would describe a start-up in another order.
    stream.insert(stream.end(), INIT_SCENE_CALLS.begin(), INIT_SCENE_CALLS.end());
    stream.push_back(call("glutMainLoop"));
    return stream;
}

// Earth's angle measures the bodies' motion.
double earthAngle() { return spheres[1].angle; }

// Every tick places the light first; the perpendicular planet moves with the rest.
void checkTick(void (*tick)(), bool moving)
{
    // Read before the tick, because the tick may change the angle in place and the last check
    // needs both values.
    const double tiltedBefore = tiltedPlanet.angle;
    tick();
    // Stops here on an empty list, since front() would then be undefined. Nothing is cleared in
    // this function, so the caller has to empty the list beforehand; otherwise front() is a call
    // older than the tick.
    ASSERT_FALSE(glrec::calls.empty());
    EXPECT_STREQ(glrec::calls.front().name, "glLightfv") << "the light is placed on every tick";
    // Checks both directions: with moving true the angle has to change, with moving false it has
    // to stay exactly the same.
    EXPECT_EQ(tiltedPlanet.angle != tiltedBefore, moving) << "the perpendicular planet";
}

// Stopping registers another idle callback rather than null, so ticks go on while the bodies stand
// still. CASES reads this list and the next while it is built, and globals of one file are built
// from top to bottom, so both have to stay above it.
const std::vector<Call> STOPS = {call("glutIdleFunc", fn(tickCamera))};
const std::vector<Call> MOVES = {call("glutIdleFunc", fn(tickAll))};

}  // namespace

namespace orrery {

// Designators must follow the member order of ProgramCases, and members left out take their
// defaults. The first mouse steps build on each other: the angle grows by 0.1 only in rows marked
// true, giving 0.1, 0.2, 0.30000000000000004 and 0.4, where the third is the rounded double sum.
// Each distance key moves the eye by 5, so 20 presses of "i" take 100 to 0, but from 2 one press
// gives -3, as only exactly 0 is held. A full turn of 6.28312 divided by the start step gives the
// 720 ticks of firstWrapTick.
const ProgramCases CASES = {
    .resetScene = resetScene,
    .startup = {
        .runs = {{{"./orrery", "-geometry", "10x10"}, startupStream(3)}, {{"orrery"}, startupStream(1)}},
        .title = "Velmora",
        .distance = 100,
        .sceneMotion = 1,
    },
    .mouse = {
        .motion = earthAngle,
        .checkTick = checkTick,
        .flag = false,
        .steps = {
            {NO_EVENT, 0, {}, true, 0.1},  // no click: the bodies start moving
            {GLUT_RIGHT_BUTTON, GLUT_DOWN, STOPS, false, 0.1},
            {GLUT_LEFT_BUTTON, GLUT_UP, {}, false, 0.1},
            {3, GLUT_DOWN, {}, false, 0.1},  // a wheel step
            {GLUT_RIGHT_BUTTON, GLUT_DOWN, STOPS, false, 0.1},
            {GLUT_LEFT_BUTTON, GLUT_DOWN, MOVES, true, 0.2},
            {GLUT_MIDDLE_BUTTON, GLUT_UP, {}, true, 0.30000000000000004},
            {GLUT_LEFT_BUTTON, GLUT_DOWN, MOVES, true, 0.4},
            {GLUT_MIDDLE_BUTTON, GLUT_DOWN, STOPS, false, 0.4},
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
        .startDistance = 100,
        .startStep = 0.008726555555555555,  // 2 * 3.14156 / 720
        .fullTurn = 6.28312,
        .quarterTurn = 1.57,
        .eyeHeightZ = 25,
        .firstWrapTick = 720,
        .startStopsScene = false,
        .yKeySetsUp = false,
    },
    .keys = {
        {.what = "nearer to 0", .keys = "i", .times = 20, .distance = 0},
        {.what = "held at 0", .keys = "i", .times = 25, .distance = 0},
        {.what = "farther", .keys = "m", .times = 3, .distance = 115},
        {.what = "only exactly 0 is held", .keys = "i", .fromDistance = 2, .distance = -3},
        {.what = "first k stops", .keys = "k", .step = 0},
        {.what = "j from 0", .keys = "j", .fromStep = 0, .step = 0.01},
        {.what = "j then k", .keys = "jk", .fromStep = 0, .step = 0},
        {.what = "start j", .keys = "j", .step = 0.008726555555555555 + 0.01},
        {.what = "j j k", .keys = "jjk", .fromStep = 0, .step = 0.01 + 0.01 - 0.01},
        {.what = "camera keys post nothing", .keys = "imjkxyz", .redisplays = 0},
        {.what = "other keys change and post nothing", .keys = "q\x1b ", .distance = 100,
         .step = 0.008726555555555555, .axis = AxisMode::Y, .redisplays = 0},
    },
    .upperCaseActs = true,
    .upperCase = {
        {.what = "upper-case distance keys", .keys = "IM", .distance = 100},
        {.what = "upper-case nearer", .keys = "I", .times = 4, .distance = 80},
        {.what = "upper-case speed keys", .keys = "JJK", .fromStep = 0, .step = 0.01 + 0.01 - 0.01},
        {.what = "upper-case X", .keys = "zX", .axis = AxisMode::X},
        {.what = "upper-case Z", .keys = "xZ", .axis = AxisMode::Z},
        {.what = "upper-case keys post nothing", .keys = "IMJKXYZ", .redisplays = 0},
    },
    .helpLines = {"  i                       eye nearer, stops at 0", "  m                       eye farther",
                  "  k                       orbit slower, stops at 0",
                  "  upper-case letters      act as lower case", "  left button             bodies move"},
    .digest = {471884, 0x38ebc62132b86a4c},
};

}  // namespace orrery
