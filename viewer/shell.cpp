// The application shell: GLUT start-up from the program's profile, callback
// wiring, and the mouse rule that switches SceneMotion.
#include "viewer/shell.h"

#include <GL/glut.h>

#include "viewer/camera.h"
#include "viewer/usage.h"
#ifdef __EMSCRIPTEN__
#include "web/layer/glut_web.h"
#endif

const ProgramProfile* viewerProfile = nullptr;
SceneProcedures viewerScene = {};
unsigned char sceneMotion = 0;

// Register the four callbacks in the profile's order; the idle callback
// starts as tickAll.
static void registerCallbacks(const ProgramProfile& profile)
{
    for (Callback callback : profile.callbackOrder) {
        switch (callback) {
        case Callback::Mouse: glutMouseFunc(onMouse); break;
        case Callback::Keyboard: glutKeyboardFunc(onKey); break;
        case Callback::Display: glutDisplayFunc(viewerScene.display); break;
        case Callback::Idle: glutIdleFunc(viewerScene.tickAll); break;
        }
    }
}

// In every program the scene is set up first and the camera after it.
static void initAll()
{
    viewerScene.initScene();
    initCamera();
}

int runViewer(int argc, char** argv, const ViewerProgram& program)
{
    const ProgramProfile& profile = program.profile;
    viewerProfile = &profile;
    viewerScene = program.scene;
    if (const std::optional<int> status = answerInfoOption(argc, argv, profile))
        return *status;

    glutInit(&argc, argv);  // GLUT takes its own options out of argc and argv
    glutInitDisplayMode(profile.displayMode);
    glutInitWindowSize(profile.windowWidth, profile.windowHeight);
    glutInitWindowPosition(profile.windowX, profile.windowY);
    // A program started with an empty argument vector has no path to show.
    const char* ownPath = (argc > 0 && argv[0] != nullptr) ? argv[0] : "";
    glutCreateWindow(profile.title != nullptr ? profile.title : ownPath);
#ifdef __EMSCRIPTEN__
    // A paused page shows a key's effect at once: the camera placed as the
    // keys have left it, at the angle reached (natively it shows from the next tick).
    webPausedFrameFunc(placeCamera);
#endif

    if (profile.startupOrder == StartupOrder::CallbacksThenScene) {
        registerCallbacks(profile);
        initAll();
    } else {
        initAll();
        registerCallbacks(profile);
    }
    glutMainLoop();  // never returns
    return 0;
}

// Switch SceneMotion; switching to the state that holds changes nothing.
static void setSceneMotion(bool on)
{
    if (viewerProfile->motionHold == MotionHold::Flag)
        sceneMotion = on ? 1 : 0;
    else
        glutIdleFunc(on ? viewerScene.tickAll : viewerScene.tickCamera);
}

void onMouse(int button, int state, int, int)
{
    if (state != GLUT_DOWN)
        return;
    if (button == GLUT_LEFT_BUTTON)
        setSceneMotion(true);
    else if (button == GLUT_MIDDLE_BUTTON || button == GLUT_RIGHT_BUTTON)
        setSceneMotion(false);
}
