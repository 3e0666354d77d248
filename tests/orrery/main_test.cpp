// orrery's own main under the recording stand-in: it starts as its cases say
// (the stream itself is checked in the core's start-up table), builds the
// bodies, and its callbacks draw a frame and tick.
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

// main hands orrery's record to the shell: its start-up is the one the
// core's start-up table holds for orrery (tests/orrery/cases.cpp).
TEST_F(MainTest, StartsAsItsCasesSay)
{
    expectMainStartsAsItsCasesSay(orreryMain, CASES.startup, [] { resetViewer(PROGRAM), resetScene(); });
}

TEST_F(MainTest, StartUpBuildsTheBodiesAndPlacesTheCamera)
{
    start({"./orrery", "-geometry", "10x10"});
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
