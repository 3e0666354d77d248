// GLUT on the web: the window as the page's canvas with a WebGL 2 context,
// and the main loop paced as the native one: one idle tick per animation
// frame, each followed by its frame if it posted a redisplay, the first
// frame drawn before the first tick. Pause, ?ticks=N and the window.viewer*
// globals let the page and its tests hold the program where they want it.
#include <GL/glut.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include "web/layer/batch.h"
#include "web/layer/glut_web.h"
#include "web/layer/input.h"

constexpr int RUNS_FREELY = -1;  // no ?ticks in the query

static unsigned displayMode = 0;  // GLUT's display mode bits
static EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
static void (*display)() = nullptr;
static void (*idle)() = nullptr;
static void (*pausedFrame)() = nullptr;  // before a frame drawn for input while paused
static bool redisplayPosted = false;
static bool held = false;  // the frame after the last allowed tick has been shown
static int ticksRun = 0, framesDrawn = 0;
static int tickLimit = RUNS_FREELY;
static bool canvasWatched = false;      // the page tells when the canvas's size may have changed
static bool canvasMayHaveResized = true;  // and it has told so since the last frame

// The page's side, in page_glue.js.
extern "C" int webQueryTickLimit();  // ?ticks=N, or RUNS_FREELY
extern "C" int webPrefersReducedMotion();
extern "C" void webPublishProgress(int ticks, int frames, int held, int paused);
extern "C" void webConnectPauseButton();
extern "C" void webTellPage(int started);
extern "C" int webWatchCanvasSize(bool* flag);

// The backing store and the viewport as many pixels as the canvas covers on
// the screen, at the start of a frame: a new backing store starts blank, so
// a held page keeps its picture. The size is asked for (a layout of the
// page) only when it may have changed.
static void fitCanvas()
{
    if (canvasWatched && !canvasMayHaveResized)
        return;
    canvasMayHaveResized = false;
    glm::dvec2 css(0);
    emscripten_get_element_css_size(CANVAS, &css.x, &css.y);
    const glm::ivec2 size = glm::max(glm::ivec2(glm::round(css * emscripten_get_device_pixel_ratio())), 1);
    if (size == layer.viewport)
        return;
    emscripten_set_canvas_element_size(CANVAS, size.x, size.y);
    glViewport(0, 0, size.x, size.y);
    layer.viewport = size;
}

static void drawFrame()
{
    fitCanvas();
    redisplayPosted = page.frameWanted = false;
    display();
    flushBatch();  // a display that never swaps still shows what it drew
    ++framesDrawn;
}

static EM_BOOL stopLoop()
{
    webPublishProgress(ticksRun, framesDrawn, held, page.paused);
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
    if (framesDrawn == 0) {
        drawFrame();
        webTellPage(1);
    } else if (tickLimit != RUNS_FREELY && ticksRun >= tickLimit) {
        held = true;
        return stopLoop();
    } else {
        if (page.frameWanted) {
            if (pausedFrame != nullptr)
                pausedFrame();  // the program's own, before a frame of what it was handed
            drawFrame();        // what the program was handed while paused, even if Play came since
        }
        if (!page.paused && idle != nullptr) {
            idle();
            ++ticksRun;
        }
        if (!page.paused && redisplayPosted)
            drawFrame();
    }
    webPublishProgress(ticksRun, framesDrawn, held, page.paused);
    return EM_TRUE;
}

extern "C" {

void glutInit(int*, char**) {}  // GLUT takes no options from a page
void glutInitDisplayMode(unsigned int mode) { displayMode = mode; }
void glutInitWindowPosition(int, int) {}  // the page places the canvas
void glutInitWindowSize(int width, int height) { layer.window = layer.viewport = {width, height}; }

// The canvas, the window's size, with a context as the display mode asks;
// without one the page says so and the program goes no further.
int glutCreateWindow(const char*)
{
    emscripten_set_canvas_element_size(CANVAS, layer.window.x, layer.window.y);
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.alpha = (displayMode & GLUT_ALPHA) != 0;
    attributes.depth = (displayMode & GLUT_DEPTH) != 0;
    attributes.stencil = (displayMode & GLUT_STENCIL) != 0;
    attributes.antialias = (displayMode & GLUT_MULTISAMPLE) != 0;
    context = emscripten_webgl_create_context(CANVAS, &attributes);
    if (context <= 0) {
        webTellPage(0);
        emscripten_unwind_to_js_event_loop();
    }
    emscripten_webgl_make_context_current(context);
    canvasWatched = webWatchCanvasSize(&canvasMayHaveResized);
    listenOnCanvas();
    return 1;
}

void glutDisplayFunc(void (*procedure)()) { display = procedure; }
void glutIdleFunc(void (*procedure)()) { idle = procedure; }
void webPausedFrameFunc(void (*procedure)()) { pausedFrame = procedure; }
void glutPostRedisplay() { redisplayPosted = true; }
void glutSwapBuffers() { flushBatch(); }  // the frame shows when the animation frame ends

// The Pause button: stop after this frame, or go on with the next tick (a
// held page stays held).
EMSCRIPTEN_KEEPALIVE void webTogglePause()
{
    page.paused = !page.paused;
    webPublishProgress(ticksRun, framesDrawn, held, page.paused);
}

// Never returns, as GLUT's: the animation frames carry the program on. A
// reader who asks for reduced motion gets the first frame paused. As
// natively, a window needs its display callback.
void glutMainLoop()
{
    if (display == nullptr)
        refuse("glutMainLoop with no display callback for window", 1);
    tickLimit = webQueryTickLimit();
    page.paused = webPrefersReducedMotion();
    webConnectPauseButton();
    handQueryKeys();
    webPublishProgress(ticksRun, framesDrawn, held, page.paused);
    emscripten_request_animation_frame_loop(onAnimationFrame, nullptr);
    emscripten_unwind_to_js_event_loop();
}

}  // extern "C"
