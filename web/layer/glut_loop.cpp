// GLUT on the web: the window as the page's canvas with a WebGL 2 context,
// and the main loop paced as the native one: one idle tick per animation
// frame, each followed by its frame if it posted a redisplay, and the first
// frame drawn before the first tick. Each frame starts by fitting the
// canvas's backing store to the page: its size there times the device pixel
// ratio, the scene drawn to fill it. The page's Pause button stops the
// ticks, and Play goes on with the next tick; a reader who asks for reduced
// motion gets the first frame paused. ?ticks=N holds the page after N
// ticks; window.viewerTicks, viewerFrames, viewerHeld and viewerPaused tell
// how far it has got. Drawing ends for good when the GL context is lost.
#include <GL/glut.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include "web/layer/batch.h"
#include "web/layer/input.h"
#include "web/layer/state.h"

constexpr int RUNS_FREELY = -1;             // no ?ticks in the query
constexpr int LARGEST_CANVAS = 32767;       // pixels either way
constexpr int PACKED_HEIGHT = 65536;        // the canvas size packed as width * this + height

static EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
static bool firstFrameDrawn = false;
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

// Watch the canvas's size on the page from the first call on, and give it by
// default the window's CSS width and aspect, in a rule any rule of the page
// overrides. Returns the backing store's size as the page now wants it,
// packed. The observer of device pixels also hears of a change of ratio alone.
EM_JS(int, wantedCanvasSize, (int windowWidth, int windowHeight, int largest, int packing), {
    var canvas = document.getElementById("canvas");
    var watch = canvas.layerWatch;
    if (!watch) {
        watch = canvas.layerWatch = {};
        var style = document.createElement("style");
        style.textContent = ":where(#canvas) { width: " + windowWidth + "px; aspect-ratio: " + windowWidth + " / "
            + windowHeight + "; }";
        document.head.insertBefore(style, document.head.firstChild);
        var measure = function() {
            var ratio = window.devicePixelRatio || 1;
            var rect = canvas.getBoundingClientRect();
            watch.width = Math.round(rect.width * ratio);
            watch.height = Math.round(rect.height * ratio);
        };
        measure();
        new ResizeObserver(measure).observe(canvas, {box: "device-pixel-content-box"});
    }
    return Math.max(1, Math.min(watch.width, largest)) * packing + Math.max(1, Math.min(watch.height, largest));
});

// The backing store and the viewport as the page wants them; a new backing
// store starts blank, so a held page keeps its picture until the next frame.
static void fitCanvas()
{
    const int packed = wantedCanvasSize(layer.windowWidth, layer.windowHeight, LARGEST_CANVAS, PACKED_HEIGHT);
    const int width = packed / PACKED_HEIGHT, height = packed % PACKED_HEIGHT;
    if (width == layer.viewportWidth && height == layer.viewportHeight)
        return;
    emscripten_set_canvas_element_size("#canvas", width, height);
    glViewport(0, 0, width, height);
    layer.viewportWidth = width;
    layer.viewportHeight = height;
}

static bool contextLost()
{
    return context <= 0 || emscripten_is_webgl_context_lost(context);
}

static void drawFrame()
{
    fitCanvas();
    layer.glut.redisplayPosted = false;
    layer.glut.frameWanted = false;
    if (layer.glut.display == nullptr)
        return;
    layer.glut.display();
    flushBatch();  // a display that never swaps still shows what it drew
    ++framesDrawn;
}

static void publish()
{
    publishProgress(ticksRun, framesDrawn, held, layer.glut.paused);
}

static EM_BOOL stopLoop()
{
    loopRunning = false;
    publish();
    return EM_FALSE;
}

// The first frame as GLUT draws it on the window's first expose; then, until
// the tick limit, one tick and its frame unless paused, and while paused a
// frame for what the program was handed. Once the frame after the last tick
// has been shown, the page is held.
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
    } else if (layer.glut.paused) {
        if (!layer.glut.frameWanted)
            return EM_TRUE;
        drawFrame();
    } else {
        if (layer.glut.idle != nullptr) {
            layer.glut.idle();
            ++ticksRun;
        }
        if (layer.glut.redisplayPosted)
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

void glutInit(int*, char**) {}  // GLUT takes no options from a page
void glutInitDisplayMode(unsigned int mode) { layer.displayMode = mode; }
void glutInitWindowPosition(int, int) {}  // the page places the canvas

void glutInitWindowSize(int width, int height)
{
    layer.windowWidth = layer.viewportWidth = width;
    layer.windowHeight = layer.viewportHeight = height;
}

// The canvas, the window's size, with a context as the display mode asks;
// 0 if the browser gives none.
int glutCreateWindow(const char*)
{
    emscripten_set_canvas_element_size("#canvas", layer.windowWidth, layer.windowHeight);
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.alpha = (layer.displayMode & GLUT_ALPHA) != 0;
    attributes.depth = (layer.displayMode & GLUT_DEPTH) != 0;
    attributes.stencil = (layer.displayMode & GLUT_STENCIL) != 0;
    attributes.antialias = (layer.displayMode & GLUT_MULTISAMPLE) != 0;
    context = emscripten_webgl_create_context("#canvas", &attributes);
    if (context <= 0)
        return 0;
    emscripten_webgl_make_context_current(context);
    listenOnCanvas();
    return 1;
}

void glutDisplayFunc(void (*procedure)()) { layer.glut.display = procedure; }
void glutIdleFunc(void (*procedure)()) { layer.glut.idle = procedure; }
void glutPostRedisplay() { layer.glut.redisplayPosted = true; }
void glutSwapBuffers() { flushBatch(); }  // the frame shows when the animation frame ends

// The Pause button: stop after this frame, or go on with the next tick.
EMSCRIPTEN_KEEPALIVE void webTogglePause()
{
    layer.glut.paused = !layer.glut.paused;
    showPauseButton(layer.glut.paused);
    if (!loopRunning && !contextLost())
        startLoop();
    publish();
}

// Never returns, as GLUT's: the animation frames carry the program on.
void glutMainLoop()
{
    tickLimit = queryTickLimit();
    layer.glut.paused = prefersReducedMotion();
    showPauseButton(layer.glut.paused);
    connectPauseButton();
    handQueryKeys();
    publish();
    startLoop();
    emscripten_unwind_to_js_event_loop();
}

}  // extern "C"
