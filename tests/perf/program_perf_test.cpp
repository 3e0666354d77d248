// One program after its start-up, as its benchmark sees it: its ticks and
// frames allocate nothing, and the benchmark's floor makes exactly the calls
// that a real frame and a real tick make, so the ratios to it are fair.
#include <gtest/gtest.h>

#include <GL/glut.h>

#include "alloc_counter.h"
#include "glrecorder.h"
#include "tools/command_line.h"
#include "tools/this_program.h"
#include "viewer/shell.h"

namespace {

constexpr int ROUNDS = 3;  // ticks and frames counted in each motion state

class ProgramPerf : public ::testing::Test {
protected:
    // The program's whole start-up, once per process, under the recorder.
    static void SetUpTestSuite()
    {
        glrec::reset();
        CommandLine line({"perf"});
        runViewer(line.argc(), line.argv(), THIS_PROGRAM);
        glrec::take();
    }

    void TearDown() override { glrec::recording = true; }
};

TEST_F(ProgramPerf, TicksAndFramesAllocateNothingWithTheSceneMovingOrStopped)
{
    glrec::recording = false;  // the recorder itself must not allocate
    const struct {
        const char* state;
        int button;
    } motions[] = {{"scene moving", GLUT_LEFT_BUTTON}, {"scene stopped", GLUT_RIGHT_BUTTON}};
    for (const auto& motion : motions) {
        SCOPED_TRACE(motion.state);
        glrec::clickMouse(motion.button, GLUT_DOWN);
        for (int round = 0; round < ROUNDS; ++round) {
            SCOPED_TRACE(round);
            EXPECT_EQ(alloc::allocationsDuring(glrec::runIdle), 0) << "in the idle callback";
            EXPECT_EQ(alloc::allocationsDuring(glrec::runDisplay), 0) << "in display";
        }
    }
}

TEST_F(ProgramPerf, FloorMakesTheCallsOfAFrameAndATick)
{
    glrec::clickMouse(GLUT_LEFT_BUTTON, GLUT_DOWN);
    glrec::take();
    const struct {
        const char* what;
        void (*procedure)();
        void (*floor)();
    } cases[] = {{"display", THIS_PROGRAM.scene.display, VIEWER_PROGRAM::floorDisplay},
                 {"tickAll", THIS_PROGRAM.scene.tickAll, VIEWER_PROGRAM::floorTick}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.procedure();
        const auto real = glrec::names(glrec::take());
        c.floor();
        const auto floor = glrec::names(glrec::take());
        ASSERT_FALSE(real.empty());
        EXPECT_TRUE(real == floor) << real.size() << " calls made, " << floor.size() << " in the floor";
    }
}

}  // namespace
