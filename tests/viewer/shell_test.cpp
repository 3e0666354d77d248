// The application shell: each program's start-up call stream, and the mouse
// rule in both of its forms (idle-callback swap and one-byte flag).
#include <GL/glut.h>

#include "viewer_fixture.h"

using glrec::B;
using glrec::call;
using glrec::Call;
using glrec::fn;

class ShellTest : public ViewerTest {
protected:
    // Run the shell as main would with the given command line.
    void start(const ProgramProfile& profile, std::vector<std::string> args)
    {
        commandLine = args;
        currentProfile = &profile;
        runMain([](int argc, char** argv) { return runViewer(argc, argv, *currentProfile, FAKE_SCENE); },
                std::move(args));
    }
    std::vector<std::string> commandLine;
    static inline const ProgramProfile* currentProfile = nullptr;
};

// Each program's start-up: GLUT's set-up from its profile, its window's title,
// the callbacks and the scene set-up in its order, then the main loop.
struct StartupCase {
    const char* what;
    const ProgramProfile& profile;
    std::vector<std::string> args;
    std::vector<Call> expected;
    double distance;            // the camera's distance after start-up
    bool checkSceneMotion;      // SceneMotion is set to 1 first, and must end up...
    unsigned char sceneMotion;  // ...as this
};

const StartupCase STARTUP_CASES[] = {
    {"orrery starts up in its order",
     ORRERY_PROFILE,
     {"orrery"},
     {
         call("glutInit", 1),
         call("glutInitDisplayMode", B{GLUT_DOUBLE | GLUT_RGB | GLUT_DEPTH}),
         call("glutInitWindowSize", 500, 500),
         call("glutInitWindowPosition", 0, 0),
         call("glutCreateWindow", "Velmora"),
         call("glutMouseFunc", fn(onMouse)),
         call("glutKeyboardFunc", fn(onKey)),
         call("glutDisplayFunc", fn(fakeDisplay)),
         call("glutIdleFunc", fn(fakeTickAll)),
         call("initScene", 0.0),  // before initCamera: distance not yet set
         call("glutMainLoop"),
     },
     100, false, 0},
    {"flatorbits registers display before keyboard",
     FLATORBITS_PROFILE,
     {"flatorbits"},
     {
         call("glutInit", 1),
         call("glutInitDisplayMode", B{GLUT_DOUBLE | GLUT_RGB}),
         call("glutInitWindowSize", 800, 800),
         call("glutInitWindowPosition", 0, 0),
         call("glutCreateWindow", "Quendal"),
         call("glutMouseFunc", fn(onMouse)),
         call("glutDisplayFunc", fn(fakeDisplay)),
         call("glutKeyboardFunc", fn(onKey)),
         call("glutIdleFunc", fn(fakeTickAll)),
         call("initScene", 0.0),
         call("glutMainLoop"),
     },
     120, false, 0},
    {"ringspin sets up first and is titled with its own path",
     RINGSPIN_PROFILE,
     {"./build/bin/ringspin", "-display", ":7"},
     {
         call("glutInit", 3),
         call("glutInitDisplayMode", B{GLUT_DOUBLE | GLUT_RGB}),
         call("glutInitWindowSize", 300, 300),
         call("glutInitWindowPosition", 100, 100),
         call("glutCreateWindow", "./build/bin/ringspin"),
         call("initScene", 0.0),
         call("glutDisplayFunc", fn(fakeDisplay)),
         call("glutIdleFunc", fn(fakeTickAll)),
         call("glutKeyboardFunc", fn(onKey)),
         call("glutMouseFunc", fn(onMouse)),
         call("glutMainLoop"),
     },
     90, true, 0},  // the scene starts still
};

TEST_F(ShellTest, EachProgramStartsUpInItsOrder)
{
    for (const StartupCase& c : STARTUP_CASES) {
        SCOPED_TRACE(c.what);
        resetViewer(ORRERY_PROFILE, FAKE_SCENE);  // as each case's own test would start
        if (c.checkSceneMotion)
            sceneMotion = 1;
        start(c.profile, c.args);
        EXPECT_CALLS(c.expected, glrec::calls);
        EXPECT_EQ(camera.distance, c.distance);
        if (c.checkSceneMotion) {
            EXPECT_EQ(sceneMotion, c.sceneMotion);
        }
        EXPECT_EQ(glrec::initArgs, commandLine) << "GLUT gets the whole command line";
    }
}

TEST_F(ShellTest, AnEmptyArgumentVectorGivesAnEmptyTitle)
{
    char* argv[] = {nullptr};
    runViewer(0, argv, RINGSPIN_PROFILE, FAKE_SCENE);
    EXPECT_TRUE(glrec::callsAt(glrec::calls, 4, {call("glutCreateWindow", "")}));
}

// The idle-callback form: every press registers the callback of its state.
TEST_F(ShellTest, MouseSwapsTheIdleCallbackInOrreryAndFlatorbits)
{
    for (const ProgramProfile* profile : {&ORRERY_PROFILE, &FLATORBITS_PROFILE}) {
        SCOPED_TRACE(profile->title);
        start(*profile, {"p"});
        glrec::calls.clear();

        const struct {
            int button, state;
            std::vector<Call> expected;
        } clicks[] = {
            {GLUT_RIGHT_BUTTON, GLUT_DOWN, {call("glutIdleFunc", fn(fakeTickCamera))}},
            {GLUT_RIGHT_BUTTON, GLUT_UP, {}},
            {GLUT_RIGHT_BUTTON, GLUT_DOWN, {call("glutIdleFunc", fn(fakeTickCamera))}},
            {GLUT_LEFT_BUTTON, GLUT_DOWN, {call("glutIdleFunc", fn(fakeTickAll))}},
            {GLUT_LEFT_BUTTON, GLUT_DOWN, {call("glutIdleFunc", fn(fakeTickAll))}},
            {GLUT_LEFT_BUTTON, GLUT_UP, {}},
            {GLUT_MIDDLE_BUTTON, GLUT_DOWN, {call("glutIdleFunc", fn(fakeTickCamera))}},
            {GLUT_MIDDLE_BUTTON, GLUT_UP, {}},
            {3, GLUT_DOWN, {}},  // wheel steps
            {4, GLUT_DOWN, {}},
            {3, GLUT_UP, {}},
            {-1, GLUT_DOWN, {}},
            {5, GLUT_DOWN, {}},
        };
        for (const auto& click : clicks) {
            SCOPED_TRACE(testing::Message() << "button " << click.button << " state " << click.state);
            glrec::clickMouse(click.button, click.state, 10, 20);
            EXPECT_CALLS(click.expected, glrec::take());
        }
        EXPECT_EQ(glrec::callbacks.idle, fakeTickCamera);
    }
}

// The flag form: presses store 1 or 0 and make no GL call at all.
TEST_F(ShellTest, MouseSetsRingspinsFlag)
{
    start(RINGSPIN_PROFILE, {"ringspin"});
    glrec::calls.clear();
    const struct {
        int button, state;
        unsigned char flag;
    } clicks[] = {
        {GLUT_RIGHT_BUTTON, GLUT_DOWN, 0}, {GLUT_LEFT_BUTTON, GLUT_UP, 0},
        {GLUT_LEFT_BUTTON, GLUT_DOWN, 1},  {GLUT_LEFT_BUTTON, GLUT_DOWN, 1},
        {GLUT_LEFT_BUTTON, GLUT_UP, 1},    {3, GLUT_DOWN, 1},
        {4, GLUT_DOWN, 1},                 {GLUT_RIGHT_BUTTON, GLUT_UP, 1},
        {GLUT_MIDDLE_BUTTON, GLUT_DOWN, 0}, {GLUT_LEFT_BUTTON, GLUT_DOWN, 1},
        {GLUT_RIGHT_BUTTON, GLUT_DOWN, 0},  {GLUT_MIDDLE_BUTTON, GLUT_DOWN, 0},
    };
    for (const auto& click : clicks) {
        SCOPED_TRACE(testing::Message() << "button " << click.button << " state " << click.state);
        glrec::clickMouse(click.button, click.state);
        EXPECT_EQ(sceneMotion, click.flag);
    }
    EXPECT_TRUE(glrec::calls.empty()) << "the mouse posts no redisplay and swaps no callback";
    EXPECT_EQ(glrec::callbacks.idle, fakeTickAll);
}
