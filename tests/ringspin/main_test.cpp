// ringspin's own main under the recording stand-in: it starts as its cases
// say (the stream itself is checked in the core's start-up table), leaves the
// spin alone, and its display draws a whole frame.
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

// main hands ringspin's record to the shell: its start-up is the one the
// core's start-up table holds for ringspin (tests/ringspin/cases.cpp).
TEST_F(MainTest, StartsAsItsCasesSay)
{
    expectMainStartsAsItsCasesSay(ringspinMain, CASES.startup, [] { resetViewer(PROGRAM), resetScene(); });
}

TEST_F(MainTest, StartUpLeavesTheSpinAngleAlone)
{
    spinAngle = 7.5f;
    start({"ringspin"});
    EXPECT_EQ(spinAngle, 7.5f);
}

TEST_F(MainTest, RegisteredDisplayDrawsAWholeFrame)
{
    start({"ringspin"});
    glrec::calls.clear();
    glrec::runDisplay();
    EXPECT_EQ(glrec::calls.size(), size_t(FRAME_CALLS));
    EXPECT_EQ(glrec::calls.back(), call("glutSwapBuffers"));
}
