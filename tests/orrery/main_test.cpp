// orrery's own main under the recording stand-in: window, display mode,
// callback order, set-up, and the mouse freezing and releasing the bodies.
#include <GL/glut.h>

#include "orrery_fixture.h"

#define main orreryMain
#include "orrery/main.cpp"
#undef main

using glrec::B;
using glrec::call;
using glrec::Call;
using glrec::E;
using glrec::fn;

class MainTest : public OrreryTest {
protected:
    // Run main with the given command line; returns its result.
    static int start(std::vector<std::string> args) { return runMain(orreryMain, std::move(args)); }
};

TEST_F(MainTest, StartsIn500SquareDepthBufferedWindowTitledVelmora)
{
    EXPECT_EQ(start({"./orrery", "-geometry", "10x10"}), 0);
    std::vector<Call> expected = {
        call("glutInit", 3),
        call("glutInitDisplayMode", B{GLUT_DOUBLE | GLUT_RGB | GLUT_DEPTH}),
        call("glutInitWindowSize", 500, 500),
        call("glutInitWindowPosition", 0, 0),
        call("glutCreateWindow", "Velmora"),
        call("glutMouseFunc", fn(onMouse)),
        call("glutKeyboardFunc", fn(onKey)),
        call("glutDisplayFunc", fn(display)),
        call("glutIdleFunc", fn(tickAll)),
    };
    expected.insert(expected.end(), INIT_SCENE_CALLS.begin(), INIT_SCENE_CALLS.end());
    expected.push_back(call("glutMainLoop"));
    EXPECT_CALLS(expected, glrec::calls);
    EXPECT_EQ(glrec::initArgs, (std::vector<std::string>{"./orrery", "-geometry", "10x10"}));

    EXPECT_EQ(spheres.size(), 103u);
    EXPECT_EQ(moons.size(), 1000u);
    EXPECT_EQ(stars.size(), 50u);
    EXPECT_EQ(camera.distance, 100);
    EXPECT_EQ(camera.eyeZ, 100);
}

TEST_F(MainTest, RegisteredCallbacksDrawAFrameAndTick)
{
    start({"orrery"});
    glrec::calls.clear();
    glrec::runDisplay();
    const std::vector<Call> stream = glrec::take();
    ASSERT_EQ(stream.size(), size_t(FRAME_CALLS));
    EXPECT_EQ(stream[sphereAt(2) + 2], call("glTranslatef", -35.84589f, 71.5197296f, 10.0f));
    EXPECT_EQ(stream.back(), call("glutSwapBuffers"));

    glrec::runIdle();
    EXPECT_EQ(spheres[1].angle, 0.1);
    EXPECT_EQ(glrec::count(glrec::take(), "glutPostRedisplay"), 2);
}

// Right or middle press: tickCamera becomes the idle callback and the bodies
// stand still while the camera goes on; left press: tickAll, and the bodies
// continue from where they stopped. Releases and other buttons do nothing.
TEST_F(MainTest, MouseFreezesAndReleasesTheBodies)
{
    start({"orrery"});
    glrec::calls.clear();
    const struct {
        int button, state;
        std::vector<Call> registered;  // what the press hands to GLUT
        double earthAfterTick;
    } steps[] = {
        {-1, GLUT_UP, {}, 0.1},  // no click: the bodies start moving
        {GLUT_RIGHT_BUTTON, GLUT_DOWN, {call("glutIdleFunc", fn(tickCamera))}, 0.1},
        {GLUT_LEFT_BUTTON, GLUT_UP, {}, 0.1},
        {3, GLUT_DOWN, {}, 0.1},  // a wheel step
        {GLUT_RIGHT_BUTTON, GLUT_DOWN, {call("glutIdleFunc", fn(tickCamera))}, 0.1},
        {GLUT_LEFT_BUTTON, GLUT_DOWN, {call("glutIdleFunc", fn(tickAll))}, 0.2},
        {GLUT_MIDDLE_BUTTON, GLUT_UP, {}, 0.30000000000000004},
        {GLUT_LEFT_BUTTON, GLUT_DOWN, {call("glutIdleFunc", fn(tickAll))}, 0.4},
        {GLUT_MIDDLE_BUTTON, GLUT_DOWN, {call("glutIdleFunc", fn(tickCamera))}, 0.4},
    };
    double theta = camera.theta;
    for (const auto& step : steps) {
        SCOPED_TRACE(testing::Message() << "button " << step.button << " state " << step.state);
        if (step.button >= 0)
            glrec::clickMouse(step.button, step.state);
        EXPECT_CALLS(step.registered, glrec::take());
        const double tiltedBefore = tiltedPlanet.angle;
        glrec::runIdle();
        EXPECT_EQ(spheres[1].angle, step.earthAfterTick);
        EXPECT_EQ(tiltedPlanet.angle != tiltedBefore, glrec::callbacks.idle == tickAll);
        EXPECT_EQ(glrec::names(glrec::take()).front(), "glLightfv") << "the light is placed on every tick";
        EXPECT_GT(camera.theta, theta) << "the camera moves either way";
        theta = camera.theta;
    }
}
