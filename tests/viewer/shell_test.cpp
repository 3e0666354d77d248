// The application shell over every listed program: its start-up call stream,
// in the program's order and with the program's real scene, and the mouse
// rule in both its forms (idle-callback swap and one-byte flag). What each
// program must do is written out in its cases (tests/NAME/cases.cpp).
#include <GL/glut.h>

#include "viewer_fixture.h"

using glrec::call;
using glrec::Call;

class ShellTest : public ProgramTest {
protected:
    // Start the program with the command line: the shell as its main runs
    // it, its scene's set-up marked in the stream with the camera's distance.
    static void start(std::vector<std::string> words)
    {
        realInitScene = program().scene.initScene;
        static ViewerProgram marked = program();
        marked = program();
        marked.scene.initScene = markedInitScene;
        CommandLine line(std::move(words));
        EXPECT_EQ(runViewer(line.argc(), line.argv(), marked), 0);
    }

private:
    static inline void (*realInitScene)() = nullptr;
    static void markedInitScene()
    {
        glrec::calls.push_back(call("initScene", camera.distance));
        realInitScene();
    }
};
FOR_EVERY_PROGRAM(ShellTest);

// GLUT's set-up from the profile, the window's title, the callbacks and the
// scene's set-up in the program's order, then the main loop; GLUT gets the
// whole command line.
TEST_P(ShellTest, StartsUpInTheProgramsOrder)
{
    ASSERT_FALSE(cases().startup.runs.empty());
    for (const StartupRun& run : cases().startup.runs) {
        SCOPED_TRACE(run.commandLine.front());
        SetUp();
        sceneMotion = 1;
        start(run.commandLine);
        EXPECT_CALLS(run.stream, glrec::calls);
        EXPECT_EQ(camera.distance, cases().startup.distance);
        EXPECT_EQ(sceneMotion, cases().startup.sceneMotion);
        EXPECT_EQ(glrec::initArgs, run.commandLine) << "GLUT gets the whole command line";
    }
}

// A program started with no arguments at all has no path to show.
TEST_P(ShellTest, AnEmptyArgumentVectorGivesItsTitleOrAnEmptyOne)
{
    char* argv[] = {nullptr};
    runViewer(0, argv, program());
    const char* title = cases().startup.title != nullptr ? cases().startup.title : "";
    EXPECT_TRUE(glrec::callsAt(glrec::calls, 4, {call("glutCreateWindow", title)}));
}

// Left press moves the scene, middle or right press stops it, releases and
// other buttons change nothing; the camera moves on every tick either way.
// Each step is one event, then one tick.
TEST_P(ShellTest, MouseMovesAndStopsTheScene)
{
    const MouseCase& mouse = cases().mouse;
    const SceneProcedures& scene = program().scene;
    start({profile().name});
    glrec::calls.clear();
    double theta = camera.theta;
    for (const MouseStep& step : mouse.steps) {
        SCOPED_TRACE(testing::Message() << "button " << step.button << " state " << step.state);
        if (step.button != NO_EVENT)
            glrec::clickMouse(step.button, step.state, 10, 20);
        EXPECT_CALLS(step.registered, glrec::take());
        if (mouse.flag) {
            EXPECT_EQ(sceneMotion, step.moving ? 1 : 0);
            EXPECT_EQ(glrec::callbacks.idle, scene.tickAll);
        } else {
            EXPECT_EQ(glrec::callbacks.idle, step.moving ? scene.tickAll : scene.tickCamera);
        }

        const double before = mouse.motion();
        if (mouse.checkTick != nullptr)
            mouse.checkTick(glrec::runIdle, step.moving);
        else
            glrec::runIdle();
        glrec::calls.clear();
        EXPECT_EQ(mouse.motion() != before, step.moving) << "the scene moves";
        if (step.motionAfterTick) {
            EXPECT_EQ(mouse.motion(), *step.motionAfterTick);
        }
        EXPECT_GT(camera.theta, theta) << "the camera moves either way";
        theta = camera.theta;
    }
}
