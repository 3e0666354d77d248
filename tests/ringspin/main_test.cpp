// ringspin's own main under the recording stand-in: start-up order, window,
// title, and the mouse switching the spin on and off between ticks.
#include <GL/glut.h>

#include "ringspin_fixture.h"

#define main ringspinMain
#include "ringspin/main.cpp"
#undef main

using glrec::B;
using glrec::call;
using glrec::Call;
using glrec::E;
using glrec::fn;

class MainTest : public RingspinTest {
protected:
    // Run main with the given command line; returns its result.
    static int start(std::vector<std::string> args) { return runMain(ringspinMain, std::move(args)); }
};

TEST_F(MainTest, StartsIn300SquareWindowTitledWithItsOwnPath)
{
    sceneMotion = 1;
    camera.distance = 7;
    spinAngle = 7.5f;
    glrec::calls.clear();
    const std::string path = "../odd dir/bin/ringspin";
    EXPECT_EQ(start({path, "-iconic"}), 0);
    EXPECT_CALLS((std::vector<Call>{
                     call("glutInit", 2),
                     call("glutInitDisplayMode", B{GLUT_DOUBLE | GLUT_RGB}),
                     call("glutInitWindowSize", 300, 300),
                     call("glutInitWindowPosition", 100, 100),
                     call("glutCreateWindow", path),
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
                 }),
                 glrec::calls);
    EXPECT_EQ(camera.distance, 90);
    EXPECT_EQ(sceneMotion, 0) << "the spin starts off";
    EXPECT_EQ(spinAngle, 7.5f) << "start-up leaves spinAngle alone";
}

TEST_F(MainTest, RegisteredDisplayDrawsAWholeFrame)
{
    start({"ringspin"});
    glrec::calls.clear();
    glrec::runDisplay();
    EXPECT_EQ(glrec::calls.size(), size_t(FRAME_CALLS));
    EXPECT_EQ(glrec::calls.back(), call("glutSwapBuffers"));
}

// Left press starts the spin, middle or right press stops it, releases do
// nothing; the mouse posts nothing and the camera moves on every tick.
TEST_F(MainTest, MouseStartsAndStopsTheSpin)
{
    start({"ringspin"});
    glrec::calls.clear();
    const float oneStep = 0x1.47ae14p-7f, twoSteps = 0x1.47ae14p-6f, threeSteps = 0x1.eb851ep-6f;
    const struct {
        int button, state;
        float spinAfterTick;
    } steps[] = {
        {-1, GLUT_UP, 0},  // no click: the spin starts off
        {GLUT_RIGHT_BUTTON, GLUT_DOWN, 0},
        {GLUT_LEFT_BUTTON, GLUT_UP, 0},
        {GLUT_LEFT_BUTTON, GLUT_DOWN, oneStep},
        {GLUT_LEFT_BUTTON, GLUT_DOWN, twoSteps},
        {GLUT_LEFT_BUTTON, GLUT_UP, threeSteps},
        {GLUT_RIGHT_BUTTON, GLUT_DOWN, threeSteps},
        {GLUT_LEFT_BUTTON, GLUT_DOWN, 0x1.47ae14p-5f},
        {GLUT_MIDDLE_BUTTON, GLUT_DOWN, 0x1.47ae14p-5f},
        {GLUT_MIDDLE_BUTTON, GLUT_UP, 0x1.47ae14p-5f},
    };
    double theta = camera.theta;
    for (const auto& step : steps) {
        SCOPED_TRACE(testing::Message() << "button " << step.button << " state " << step.state);
        if (step.button >= 0)
            glrec::clickMouse(step.button, step.state);
        EXPECT_TRUE(glrec::calls.empty()) << "the mouse posts no redisplay";
        glrec::runIdle();
        EXPECT_CALLS((std::vector<Call>{call("glutPostRedisplay")}), glrec::take());
        EXPECT_EQ(spinAngle, step.spinAfterTick);
        EXPECT_GT(camera.theta, theta) << "the camera moves either way";
        theta = camera.theta;
    }
}
