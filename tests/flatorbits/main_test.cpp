// flatorbits' own main under the recording stand-in: it starts as its cases
// say (the stream itself is checked in the core's start-up table) and draws
// its star field from the first random integers.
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

// main hands flatorbits' record to the shell: its start-up is the one the
// core's start-up table holds for flatorbits (tests/flatorbits/cases.cpp).
TEST_F(MainTest, StartsAsItsCasesSay)
{
    expectMainStartsAsItsCasesSay(flatorbitsMain, CASES.startup, [] { resetViewer(PROGRAM), resetScene(); });
}

// The set-up draws the star field from the process's first random integers.
TEST_F(MainTest, StartUpDrawsTheStarFieldFromTheFirstIntegers)
{
    camera.distance = 7;
    start({"./flatorbits"});
    EXPECT_EQ(camera.distance, 120);
    ASSERT_EQ(starX.size(), size_t(STARS));
    EXPECT_EQ(starX[0], -262) << "the process's first random integer is star 0's x";
    EXPECT_EQ(starY[0], 58);
}
