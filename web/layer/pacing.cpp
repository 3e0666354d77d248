// GLUT's main loop for the web, paced as the native one: one idle tick per
// animation frame, each followed by its frame if it posted a redisplay, and
// the first frame drawn before the first tick. The page's query can hand keys
// to the program before it starts (?keys=STRING) and hold it after a number
// of ticks (?ticks=N); window.viewerTicks, viewerFrames and viewerHeld tell
// how far it has got.
#include <GL/glut.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <string>

#include "web/layer/layer.h"

using Procedure = void (*)();
using KeyProcedure = void (*)(unsigned char, int, int);

constexpr int RUNS_FREELY = -1;  // no ?ticks in the query

static Procedure idleProcedure = nullptr;
static Procedure displayProcedure = nullptr;
static KeyProcedure keyProcedure = nullptr;
static bool redisplayPosted = false;
static bool firstFrameDrawn = false;
static int ticksRun = 0;
static int framesDrawn = 0;
static int tickLimit = RUNS_FREELY;

// ?ticks=N as a whole number, or RUNS_FREELY.
EM_JS(int, queryTickLimit, (), {
    var value = new URLSearchParams(location.search).get("ticks");
    var count = Number(value);
    if (value === null || value === "" || !Number.isInteger(count) || count < 0) return -1;
    return Math.min(count, 2147483647);
});

EM_JS(int, queryKeyCount, (), {
    return (new URLSearchParams(location.search).get("keys") || "").length;
});

// The characters of ?keys=STRING, one byte each, into the buffer.
EM_JS(void, copyQueryKeys, (unsigned char* buffer), {
    var keys = new URLSearchParams(location.search).get("keys") || "";
    for (var i = 0; i < keys.length; i++) HEAPU8[buffer + i] = keys.charCodeAt(i) & 255;
});

EM_JS(void, publishProgress, (int ticks, int frames, int held), {
    window.viewerTicks = ticks;
    window.viewerFrames = frames;
    window.viewerHeld = !!held;
});

// Each character of ?keys to the keyboard callback, as GLUT would on a key press.
static void handQueryKeys()
{
    std::string keys(size_t(queryKeyCount()), '\0');
    copyQueryKeys(reinterpret_cast<unsigned char*>(keys.data()));
    if (keyProcedure == nullptr)
        return;
    for (char key : keys)
        keyProcedure(static_cast<unsigned char>(key), 0, 0);
}

static void drawFrame()
{
    redisplayPosted = false;
    if (displayProcedure == nullptr)
        return;
    displayProcedure();
    flushBatch();  // a display that never swaps still shows what it drew
    ++framesDrawn;
}

// The first frame as GLUT draws it on the window's first expose; then, until
// the tick limit, one tick and its frame. Once the frame after the last tick
// has been shown, the page is held.
static EM_BOOL onAnimationFrame(double, void*)
{
    if (!firstFrameDrawn) {
        firstFrameDrawn = true;
        drawFrame();
    } else if (tickLimit != RUNS_FREELY && ticksRun >= tickLimit) {
        publishProgress(ticksRun, framesDrawn, 1);
        return EM_FALSE;
    } else {
        if (idleProcedure != nullptr) {
            idleProcedure();
            ++ticksRun;
        }
        if (redisplayPosted)
            drawFrame();
    }
    publishProgress(ticksRun, framesDrawn, 0);
    return EM_TRUE;
}

extern "C" {

void __wrap_glutIdleFunc(Procedure procedure)
{
    idleProcedure = procedure;
}

void __wrap_glutDisplayFunc(Procedure procedure)
{
    displayProcedure = procedure;
}

void __wrap_glutKeyboardFunc(KeyProcedure procedure)
{
    keyProcedure = procedure;
    __real_glutKeyboardFunc(procedure);
}

void __wrap_glutPostRedisplay()
{
    redisplayPosted = true;
}

// Never returns, as GLUT's: the animation frames carry the program on.
void __wrap_glutMainLoop()
{
    tickLimit = queryTickLimit();
    handQueryKeys();
    publishProgress(ticksRun, framesDrawn, 0);
    emscripten_request_animation_frame_loop(onAnimationFrame, nullptr);
    emscripten_unwind_to_js_event_loop();
}

}  // extern "C"
