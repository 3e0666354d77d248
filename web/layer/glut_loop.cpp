// GLUT on the web: the window as the page's canvas with a WebGL 2 context,
// and the main loop paced as the native one: one idle tick per animation
// frame, each followed by its frame if it posted a redisplay, the first
// frame drawn before the first tick. Each animation frame first hands the
// program the input that came since the last (input.h), then takes its
// tick. A link's input is replayed as fast as the frames allow, many ticks
// to an animation frame, until the tick it reaches. Pause, ?ticks=N and the
// window.viewer* globals let the page and its tests hold the program where
// they want it; with ?frames=last a held page hurries to its tick as a
// replay does, and shows only that tick's frame.
#include <GL/glut.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include "web/layer/batch.h"
#include "web/layer/glut_web.h"
#include "web/layer/input.h"

constexpr int RUNS_FREELY = -1;       // no ?ticks in the query
constexpr double REPLAY_SHARE = 12;   // milliseconds of an animation frame a replay takes at most before the
                                      // browser has the page back (at least one tick is taken)

static unsigned displayMode = 0;  // GLUT's display mode bits
static EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
static void (*display)() = nullptr;
static void (*idle)() = nullptr;
static void (*pausedFrame)() = nullptr;  // before a frame drawn for input while paused
static bool redisplayPosted = false;
static bool held = false;  // the frame after the last allowed tick has been shown
static bool replayed = false;  // the replay of the link's input is over
static int ticksRun = 0, framesDrawn = 0;
static int tickLimit = RUNS_FREELY;
static bool lastFrameOnly = false;      // ?frames=last: the frames before the held tick are left unseen
static bool canvasWatched = false;      // the page tells when the canvas's size may have changed
static bool canvasMayHaveResized = true;  // and it has told so since the last frame

// The page's side, in page_glue.js.
extern "C" int webQueryTickLimit();  // ?ticks=N, or RUNS_FREELY
extern "C" int webQueryLastFrameOnly();
extern "C" int webPrefersReducedMotion();
extern "C" void webPublishProgress(int ticks, int frames, int held, int paused, int replaying, double milliseconds);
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
    redisplayPosted = false;
    display();
    flushBatch();  // a display that never swaps still shows what it drew
    ++framesDrawn;
}

static void publishProgress(double milliseconds)
{
    webPublishProgress(ticksRun, framesDrawn, held, page.paused, !replayed, milliseconds);
}

static bool atLimit()
{
    return tickLimit != RUNS_FREELY && ticksRun >= tickLimit;
}

// Whether the page hurries to the tick it is held at (?frames=last).
static bool hurriesToLimit(int tick)
{
    return lastFrameOnly && tickLimit != RUNS_FREELY && tick < tickLimit;
}

// Whether the ticks go many to an animation frame: a replay's, or a hurried
// hold's.
static bool hurrying(int tick)
{
    return replaying(tick) || hurriesToLimit(tick);
}

// Whether a frame of this tick shows: not one that a replay or a hurried
// hold draws on its way to a later tick, unless the page is held there.
static bool shows(int tick)
{
    return (tick >= replayReach() && !hurriesToLimit(tick)) || (tickLimit != RUNS_FREELY && tick >= tickLimit);
}

// The input that comes at this tick; a key or a press on a paused page
// shows in a frame of its own, drawn as that of a tick with the program's
// own procedure first (a held page draws no more).
static void handInput(bool drawing)
{
    bool wantsFrame = false;
    while (handNextInput(ticksRun, wantsFrame)) {
        if (drawing && wantsFrame && page.paused) {
            if (pausedFrame != nullptr)
                pausedFrame();
            layer.unseen = !shows(ticksRun);
            drawFrame();
        }
    }
}

// This tick's input, then, unless paused, the next tick and its frame;
// whether a tick was taken.
static bool step()
{
    handInput(true);
    if (page.paused)
        return false;
    const bool ticked = idle != nullptr;
    if (ticked) {
        idle();
        ++ticksRun;
    }
    if (redisplayPosted) {
        layer.unseen = !shows(ticksRun);
        drawFrame();
    }
    return ticked;
}

// Steps of a replay or a hurried hold until it is over, the page is held,
// or the animation frame has had its share of time.
static void hurriedSteps(double start)
{
    while (step() && hurrying(ticksRun) && !atLimit() && emscripten_get_now() - start < REPLAY_SHARE) {
    }
}

// The first frame as GLUT draws it on the window's first expose; then, until
// the tick limit, this animation frame's input and one tick and its frame
// unless paused, or the hurried steps of a replay or a ?frames=last hold.
// Once the frame after the last tick has been shown, the page is held:
// input still reaches the program, and nothing more is drawn. Once the
// context is lost, it stops.
static EM_BOOL onAnimationFrame(double, void*)
{
    const double start = emscripten_get_now();
    if (emscripten_is_webgl_context_lost(context)) {
        publishProgress(0);
        return EM_FALSE;
    }
    if (framesDrawn == 0) {
        drawFrame();
        webTellPage(1);
    } else if (atLimit()) {
        held = true;
        handInput(false);
    } else if (hurrying(ticksRun)) {
        hurriedSteps(start);
    } else {
        step();
    }
    replayed = replayed || !replaying(ticksRun);
    publishProgress(emscripten_get_now() - start);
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
    attributes.antialias = layer.multisampled = (displayMode & GLUT_MULTISAMPLE) != 0;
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

// The browser takes the frame's commands when the animation frame ends:
// WebGL's flush would only send them to the GPU process sooner, which the
// main thread pays for, and the picture is the same.
void glFlush() {}

// Hold the page again once it has run this many ticks (RUNS_FREELY: never),
// for the tests: input that comes while a page is held reaches the program
// at the tick it is held at, as in the native tick holder.
EMSCRIPTEN_KEEPALIVE void webHoldAt(int ticks)
{
    tickLimit = ticks;
    held = false;
}

// Never returns, as GLUT's: the animation frames carry the program on. A
// reader who asks for reduced motion gets the page paused after the first
// frame, or at the end of a replay. As natively, a window needs its display
// callback.
void glutMainLoop()
{
    if (display == nullptr)
        refuse("glutMainLoop with no display callback for window", 1);
    tickLimit = webQueryTickLimit();
    lastFrameOnly = webQueryLastFrameOnly() != 0;
    readReplay(webPrefersReducedMotion());
    webConnectPauseButton();
    publishView();
    publishProgress(0);
    emscripten_request_animation_frame_loop(onAnimationFrame, nullptr);
    emscripten_unwind_to_js_event_loop();
}

}  // extern "C"
