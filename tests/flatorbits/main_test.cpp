// flatorbits' own main under the recording stand-in: window, title, start-up
// order, and the mouse freezing and releasing the planets between ticks.
#include <GL/glut.h>

#include "flatorbits_fixture.h"

#define main flatorbitsMain
#include "flatorbits/main.cpp"
#undef main

using glrec::B;
using glrec::call;
using glrec::Call;
using glrec::E;
using glrec::fn;

class MainTest : public FlatorbitsTest {
protected:
    // Run main with the given command line; returns its result.
    static int start(std::vector<std::string> args) { return runMain(flatorbitsMain, std::move(args)); }
};

// An 800 x 800 window at (0, 0) titled "Quendal"; callbacks registered
// mouse, display, keyboard, idle; then the scene set-up and the camera.
TEST_F(MainTest, StartsIn800SquareWindowTitledQuendal)
{
    camera.distance = 7;
    glrec::calls.clear();
    EXPECT_EQ(start({"./flatorbits"}), 0);
    EXPECT_CALLS((std::vector<Call>{
                     call("glutInit", 1),
                     call("glutInitDisplayMode", B{GLUT_DOUBLE | GLUT_RGB}),
                     call("glutInitWindowSize", 800, 800),
                     call("glutInitWindowPosition", 0, 0),
                     call("glutCreateWindow", "Quendal"),
                     call("glutMouseFunc", fn(onMouse)),
                     call("glutDisplayFunc", fn(display)),
                     call("glutKeyboardFunc", fn(onKey)),
                     call("glutIdleFunc", fn(tickAll)),
                     call("glClearColor", 0.0f, 0.0f, 0.0f, 0.0f),
                     call("glMatrixMode", E{GL_PROJECTION}),
                     call("glLoadIdentity"),
                     call("gluPerspective", 90.0, 1.0, 0.1, 400.0),
                     call("glutMainLoop"),
                 }),
                 glrec::calls);
    EXPECT_EQ(camera.distance, 120);
    ASSERT_EQ(starX.size(), size_t(STARS));
    EXPECT_EQ(starX[0], -262) << "the process's first random integer is star 0's x";
    EXPECT_EQ(starY[0], 58);
}

// Right or middle press freezes the planets, left press releases them;
// releases change nothing. While frozen the camera keeps orbiting and every
// redisplay still takes 1000 new star sizes.
TEST_F(MainTest, MouseFreezesAndReleasesThePlanets)
{
    start({"flatorbits"});
    glrec::calls.clear();
    const struct {
        int button, state;
        void (*idle)();
        float planet1After;  // planet 1's angle after the following tick
    } steps[] = {
        {-1, GLUT_UP, tickAll, 34},  // no click: the planets start moving
        {GLUT_LEFT_BUTTON, GLUT_DOWN, tickAll, 38},
        {GLUT_RIGHT_BUTTON, GLUT_DOWN, tickCamera, 38},
        {GLUT_RIGHT_BUTTON, GLUT_DOWN, tickCamera, 38},
        {GLUT_LEFT_BUTTON, GLUT_UP, tickCamera, 38},
        {GLUT_LEFT_BUTTON, GLUT_DOWN, tickAll, 42},
        {GLUT_MIDDLE_BUTTON, GLUT_DOWN, tickCamera, 42},
        {GLUT_MIDDLE_BUTTON, GLUT_UP, tickCamera, 42},
        {3, GLUT_DOWN, tickCamera, 42},  // a wheel step
        {GLUT_LEFT_BUTTON, GLUT_DOWN, tickAll, 46},
    };
    double theta = camera.theta;
    for (const auto& step : steps) {
        SCOPED_TRACE(testing::Message() << "button " << step.button << " state " << step.state);
        if (step.button >= 0)
            glrec::clickMouse(step.button, step.state);
        glrec::calls.clear();
        EXPECT_EQ(glrec::callbacks.idle, step.idle);
        glrec::runIdle();
        EXPECT_EQ(planets[0].angle, step.planet1After);
        EXPECT_GT(camera.theta, theta) << "the camera moves either way";
        theta = camera.theta;

        glrec::recording = false;
        const unsigned int before = randomState;
        glrec::runDisplay();
        EXPECT_EQ(randomState, stateAfter(before, STARS)) << "the stars twinkle";
        glrec::recording = true;
    }
}
