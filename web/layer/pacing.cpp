// GLUT's main loop for the web, paced as the native one: one idle tick per
// animation frame, each followed by its frame if it posted a redisplay, and
// the first frame drawn before the first tick. The page's Pause button stops
// the ticks and frames and Play goes on with the next tick; a reader who
// asks for reduced motion gets the first frame paused. The page's query can
// hand keys to the program before it starts (?keys=STRING) and hold it after
// a number of ticks (?ticks=N); window.viewerTicks, viewerFrames, viewerHeld
// and viewerPaused tell how far it has got. Drawing ends for good when the
// GL context is lost.
#include <GL/glut.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <string>

#include "web/layer/input.h"
#include "web/layer/layer.h"

using Procedure = void (*)();

constexpr int RUNS_FREELY = -1;  // no ?ticks in the query

static Procedure idleProcedure = nullptr;
static Procedure displayProcedure = nullptr;
static bool redisplayPosted = false;
static bool firstFrameDrawn = false;
static bool paused = false;       // the Pause button's state
static bool loopRunning = false;  // animation frames are asked for
static bool held = false;         // the frame after the last allowed tick has been shown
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

// The characters of ?keys=STRING that fit in a byte, into the buffer as far
// as it holds them; returns how many there are. Others are dropped, not cut
// down to their low byte.
EM_JS(int, copyQueryKeys, (unsigned char* buffer, int capacity), {
    var keys = new URLSearchParams(location.search).get("keys") || "";
    var count = 0;
    for (var character of keys) {
        var code = character.codePointAt(0);
        if (code > 255) continue;
        if (count < capacity) HEAPU8[buffer + count] = code;
        ++count;
    }
    return count;
});

EM_JS(int, prefersReducedMotion, (), {
    return window.matchMedia && matchMedia("(prefers-reduced-motion: reduce)").matches ? 1 : 0;
});

EM_JS(void, publishProgress, (int ticks, int frames, int held, int isPaused), {
    window.viewerTicks = ticks;
    window.viewerFrames = frames;
    window.viewerHeld = !!held;
    window.viewerPaused = !!isPaused;
});

// The page's Pause button, labelled with what it will do.
EM_JS(void, showPauseButton, (int isPaused), {
    var button = document.getElementById("pause");
    if (button) button.textContent = isPaused ? "Play" : "Pause";
});

EM_JS(void, connectPauseButton, (), {
    var button = document.getElementById("pause");
    if (button) button.addEventListener("click", function () { _webTogglePause(); });
});

EM_JS(void, announceFirstFrame, (), {
    if (window.viewerPage) viewerPage.started();
});

// Each character of ?keys to the keyboard callback, as GLUT would on a key press.
static void handQueryKeys()
{
    std::string keys(size_t(copyQueryKeys(nullptr, 0)), '\0');
    copyQueryKeys(reinterpret_cast<unsigned char*>(keys.data()), int(keys.size()));
    for (char key : keys)
        handKey(static_cast<unsigned char>(key), 0, 0);
}

static bool contextLost()
{
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_get_current_context();
    return context == 0 || emscripten_is_webgl_context_lost(context);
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

static void publish()
{
    publishProgress(ticksRun, framesDrawn, held, paused);
}

// The animation frames stop asking for more; returns what the loop wants.
static EM_BOOL stopLoop()
{
    loopRunning = false;
    publish();
    return EM_FALSE;
}

// The first frame as GLUT draws it on the window's first expose; then, until
// the tick limit, one tick and its frame unless paused. Once the frame after
// the last tick has been shown, the page is held.
static EM_BOOL onAnimationFrame(double, void*)
{
    if (contextLost())
        return stopLoop();
    if (!firstFrameDrawn) {
        firstFrameDrawn = true;
        drawFrame();
        announceFirstFrame();
    } else if (tickLimit != RUNS_FREELY && ticksRun >= tickLimit) {
        held = true;
        return stopLoop();
    } else if (paused) {
        return stopLoop();
    } else {
        if (idleProcedure != nullptr) {
            idleProcedure();
            ++ticksRun;
        }
        if (redisplayPosted)
            drawFrame();
    }
    publish();
    return EM_TRUE;
}

static void startLoop()
{
    loopRunning = true;
    emscripten_request_animation_frame_loop(onAnimationFrame, nullptr);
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

void __wrap_glutPostRedisplay()
{
    redisplayPosted = true;
}

// The Pause button: stop after this frame, or go on with the next tick.
EMSCRIPTEN_KEEPALIVE void webTogglePause()
{
    paused = !paused;
    showPauseButton(paused);
    if (!paused && !loopRunning && !contextLost())
        startLoop();
    publish();
}

// Never returns, as GLUT's: the animation frames carry the program on.
void __wrap_glutMainLoop()
{
    tickLimit = queryTickLimit();
    paused = prefersReducedMotion();
    showPauseButton(paused);
    connectPauseButton();
    handQueryKeys();
    publish();
    startLoop();
    emscripten_unwind_to_js_event_loop();
}

}  // extern "C"
