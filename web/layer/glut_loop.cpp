// GLUT on the web: the window as the page's canvas with a WebGL 2 context,
// and the main loop paced as the native one: one idle tick per animation
// frame, each followed by its frame if it posted a redisplay, the first
// frame drawn before the first tick. Pause, ?ticks=N and the window.viewer*
// globals let the page and its tests hold the program where they want it.
#include <GL/glut.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include "web/layer/batch.h"
#include "web/layer/input.h"
#include "web/layer/state.h"

constexpr int RUNS_FREELY = -1;        // no ?ticks in the query
constexpr int LARGEST_CANVAS = 32767;  // pixels either way
constexpr int PACKED_HEIGHT = 65536;   // the canvas size packed as width * this + height
constexpr char CANVAS[] = "#canvas";   // the page's canvas, as html5.h finds it

static EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
static bool firstFrameDrawn = false;
static bool loopRunning = false;  // animation frames are asked for
static bool held = false;         // the frame after the last allowed tick has been shown
static int ticksRun = 0, framesDrawn = 0;
static int tickLimit = RUNS_FREELY;

// ?ticks=N as a whole number, or RUNS_FREELY.
EM_JS(int, queryTickLimit, (), {
    var value = new URLSearchParams(location.search).get("ticks");
    var count = Number(value);
    return value === null || value === "" || !Number.isInteger(count) || count < 0 ? -1 : Math.min(count, 2147483647);
});

EM_JS(int, prefersReducedMotion, (), { return matchMedia("(prefers-reduced-motion: reduce)").matches ? 1 : 0; });

// How far the page has got, and the Pause button labelled with what it will do.
EM_JS(void, publishProgress, (int ticks, int frames, int held, int isPaused), {
    Object.assign(window, {viewerTicks: ticks, viewerFrames: frames, viewerHeld: !!held, viewerPaused: !!isPaused});
    var button = document.getElementById("pause");
    if (button) button.textContent = isPaused ? "Play" : "Pause";
});

EM_JS(void, connectPauseButton, (), {
    var button = document.getElementById("pause");
    if (button) button.addEventListener("click", function() { _webTogglePause(); });
});

EM_JS(void, tellPage, (int started), {
    if (window.viewerPage) started ? viewerPage.started() : viewerPage.noWebGL();
});

// The backing store's size as the page wants it, packed: the canvas's size
// there times the device pixel ratio, watched from the first call on (the
// observer of device pixels also hears of a change of ratio alone).
EM_JS(int, wantedCanvasSize, (int largest, int packing), {
    var canvas = document.getElementById("canvas");
    var watch = canvas.layerWatch;
    if (!watch) {
        watch = canvas.layerWatch = {};
        var measure = function() {
            var rect = canvas.getBoundingClientRect();
            watch.width = Math.round(rect.width * devicePixelRatio);
            watch.height = Math.round(rect.height * devicePixelRatio);
        };
        measure();
        new ResizeObserver(measure).observe(canvas, {box: "device-pixel-content-box"});
    }
    return Math.max(1, Math.min(watch.width, largest)) * packing + Math.max(1, Math.min(watch.height, largest));
});

// The backing store and the viewport as the page wants them, at the start of
// a frame: a new backing store starts blank, so a held page keeps its picture.
static void fitCanvas()
{
    const int packed = wantedCanvasSize(LARGEST_CANVAS, PACKED_HEIGHT);
    const int width = packed / PACKED_HEIGHT, height = packed % PACKED_HEIGHT;
    if (width == layer.viewportWidth && height == layer.viewportHeight)
        return;
    emscripten_set_canvas_element_size(CANVAS, width, height);
    glViewport(0, 0, width, height);
    layer.viewportWidth = width;
    layer.viewportHeight = height;
}

static void drawFrame()
{
    fitCanvas();
    layer.glut.redisplayPosted = layer.glut.frameWanted = false;
    if (layer.glut.display == nullptr)
        return;
    layer.glut.display();
    flushBatch();  // a display that never swaps still shows what it drew
    ++framesDrawn;
}

static EM_BOOL stopLoop()
{
    loopRunning = false;
    publishProgress(ticksRun, framesDrawn, held, layer.glut.paused);
    return EM_FALSE;
}

// The first frame as GLUT draws it on the window's first expose; then, until
// the tick limit, a frame for what the program was handed while paused, and
// one tick and its frame unless paused. Once the frame after the last tick
// has been shown, the page is held; once the context is lost, it stops.
static EM_BOOL onAnimationFrame(double, void*)
{
    if (emscripten_is_webgl_context_lost(context))
        return stopLoop();
    if (!firstFrameDrawn) {
        firstFrameDrawn = true;
        drawFrame();
        tellPage(1);
    } else if (tickLimit != RUNS_FREELY && ticksRun >= tickLimit) {
        held = true;
        return stopLoop();
    } else {
        if (layer.glut.frameWanted)
            drawFrame();  // what the program was handed while paused, even if Play came since
        if (layer.glut.paused)
            return EM_TRUE;
        if (layer.glut.idle != nullptr) {
            layer.glut.idle();
            ++ticksRun;
        }
        if (layer.glut.redisplayPosted)
            drawFrame();
    }
    publishProgress(ticksRun, framesDrawn, held, layer.glut.paused);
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
// without one the page says so and the program goes no further.
int glutCreateWindow(const char*)
{
    emscripten_set_canvas_element_size(CANVAS, layer.windowWidth, layer.windowHeight);
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.alpha = (layer.displayMode & GLUT_ALPHA) != 0;
    attributes.depth = (layer.displayMode & GLUT_DEPTH) != 0;
    attributes.stencil = (layer.displayMode & GLUT_STENCIL) != 0;
    attributes.antialias = (layer.displayMode & GLUT_MULTISAMPLE) != 0;
    context = emscripten_webgl_create_context(CANVAS, &attributes);
    if (context <= 0) {
        tellPage(0);
        emscripten_unwind_to_js_event_loop();
    }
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
    if (!loopRunning && !emscripten_is_webgl_context_lost(context))
        startLoop();
    publishProgress(ticksRun, framesDrawn, held, layer.glut.paused);
}

// Never returns, as GLUT's: the animation frames carry the program on. A
// reader who asks for reduced motion gets the first frame paused.
void glutMainLoop()
{
    tickLimit = queryTickLimit();
    layer.glut.paused = prefersReducedMotion();
    connectPauseButton();
    handQueryKeys();
    publishProgress(ticksRun, framesDrawn, held, layer.glut.paused);
    startLoop();
    emscripten_unwind_to_js_event_loop();
}

}  // extern "C"
