// Keys and mouse buttons through Emscripten's html5.h on the canvas, from the
// page's buttons, and from a link replayed. Keys reach the program while the
// canvas has the focus; Tab and keys with Ctrl, Alt or Meta stay the
// browser's, and nothing else it does is cancelled: a click focuses the
// canvas, the wheel and a finger scroll the page, a tap comes as the
// browser's click.
//
// Input comes at a tick: whatever the page takes between two animation
// frames waits, and the next animation frame hands it to the program's
// callbacks, in the order it came, before that frame's tick. So input that
// comes at tick T (T ticks run) reaches the program after the frame of tick
// T and before tick T+1, on the page, in a replay and in the tick holder of
// the native tests alike. The page records each input with its tick
// (webTookInput), and a link replays them at the same ticks.
//
// A key held down repeats on the ticks, not on the browser's clock: its
// first two repeats come as the browser sends them and set the interval,
// in ticks, and then the key repeats at that interval until it is released,
// so that a held key is a regular run in the record. While the page is
// paused, no tick passes and each repeat the browser sends is a press.
#include "web/layer/input.h"

#include <GL/glut.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "web/layer/glut_web.h"
#include "web/layer/state.h"

// Keys named in a key event that GLUT hands as characters, by name and code.
constexpr std::pair<const char*, unsigned char> NAMED_KEYS[] = {
    {"Enter", 13}, {"Escape", 27}, {"Backspace", 8}, {"Delete", 127}};
constexpr int STALE_REPEAT = 30;      // ticks without the browser's repeat after which a held key counts as released
constexpr int STALE_INTERVALS = 4;    // or this many of its intervals, whichever is longer
constexpr int REPLAY_FIELDS = 3;      // ints of one replayed input: tick, kind, value

PageState page;

// What the page took since the last animation frame, in its order.
enum class Arrival { Press, Repeat, Release, Tap, ButtonDown, ButtonUp, PauseButton, ReaderPause };

struct Arrived {
    Arrival what;
    int value;        // the key's code or the button
    glm::ivec2 at;    // the place in the window, pixels
};

// An input of the replay, at its tick.
struct Scheduled {
    int tick;
    InputKind kind;
    int value;
};

// The key held down, and its repeats on the ticks once their interval is known.
struct HeldKey {
    bool held = false;
    unsigned char key = 0;
    int firstRepeat = -1;  // the tick of the browser's first repeat, -1 before it
    int interval = 0;      // ticks between repeats, 0 until the second
    int next = 0;          // the tick of the next repeat
    int lastSeen = 0;      // the tick of the browser's last repeat
};

static void (*keyboard)(unsigned char, int, int) = nullptr;
static void (*mouse)(int, int, int, int) = nullptr;
static int keysTaken = 0;      // keys handed to the keyboard callback so far
static glm::ivec2 pointer{0};  // the last press's place in the window, pixels
static std::vector<Arrived> arrived;
static std::size_t arrivedNext = 0;  // the first of `arrived` not yet handed
static std::vector<Scheduled> replay;
static std::size_t replayNext = 0;   // the first of `replay` not yet handed
static int replayEnd = 0;            // the tick the replay reaches
static HeldKey heldKey;
static void (*viewOf)(WebView&) = nullptr;  // the shell's report of the program's view

// The page's side, in page_glue.js.
extern "C" void webPublishKey(int count, int key);
extern "C" void webTookInput(int tick, int kind, int value);
extern "C" int webQueryReplay(int* buffer, int capacity);  // ints of the replay; how many there are
extern "C" void webPublishView(double distance, double speed, int axis, int moving);

void publishView()
{
    if (viewOf == nullptr)
        return;
    WebView view{};
    viewOf(view);
    webPublishView(view.distance, view.speed, view.axis, view.moving);
}

// Hand one input to the program's callback (or the page its pause) and tell
// the page; whether it is a key or a press, which a paused page shows.
static bool take(int tick, InputKind kind, int value, glm::ivec2 at)
{
    switch (kind) {
    case InputKind::Key:
        if (keyboard == nullptr)
            return false;
        webPublishKey(++keysTaken, value);
        keyboard(static_cast<unsigned char>(value), at.x, at.y);
        break;
    case InputKind::ButtonDown:
    case InputKind::ButtonUp:
        if (mouse == nullptr)
            return false;
        mouse(value, kind == InputKind::ButtonDown ? GLUT_DOWN : GLUT_UP, at.x, at.y);
        break;
    case InputKind::Pause:
        page.paused = !page.paused;
        heldKey.firstRepeat = -1;  // repeats are presses while paused, and are measured afresh after
        heldKey.interval = 0;
        break;
    }
    webTookInput(tick, static_cast<int>(kind), value);
    publishView();
    return kind == InputKind::Key || kind == InputKind::ButtonDown;
}

static void arrive(Arrival what, int value, glm::ivec2 at) { arrived.push_back({what, value, at}); }

void readReplay(bool pause)
{
    std::vector<int> ints(std::size_t(webQueryReplay(nullptr, 0)));
    webQueryReplay(ints.data(), int(ints.size()));
    if (!ints.empty())
        replayEnd = ints[0];
    for (std::size_t i = 1; i + REPLAY_FIELDS <= ints.size(); i += REPLAY_FIELDS)
        replay.push_back({ints[i], static_cast<InputKind>(ints[i + 1]), ints[i + 2]});
    if (pause)
        arrive(Arrival::ReaderPause, 0, {0, 0});
}

int replayReach()
{
    return replayEnd;
}

bool replaying(int tick)
{
    return replayNext < replay.size() || tick < replayEnd;
}

// A key the browser repeats: a press while paused or until the interval is
// known; after that the ticks repeat it, and the browser's repeats only say
// that it is still held.
static bool takeRepeat(int tick, const Arrived& a, bool& wantsFrame)
{
    HeldKey& k = heldKey;
    if (!k.held || k.key != a.value) {
        k = {true, static_cast<unsigned char>(a.value), -1, 0, 0, tick};
    }
    k.lastSeen = tick;
    if (!page.paused && k.interval > 0)
        return false;
    if (!page.paused && k.firstRepeat >= 0 && tick > k.firstRepeat) {
        k.interval = tick - k.firstRepeat;
        k.next = tick + k.interval;
    } else if (!page.paused) {
        k.firstRepeat = tick;
    }
    wantsFrame = take(tick, InputKind::Key, a.value, a.at);
    return true;
}

// Hand what the page took; false for an arrival that hands nothing.
static bool takeArrival(int tick, const Arrived& a, bool& wantsFrame)
{
    switch (a.what) {
    case Arrival::Press:
        heldKey = {true, static_cast<unsigned char>(a.value), -1, 0, 0, tick};
        wantsFrame = take(tick, InputKind::Key, a.value, a.at);
        return true;
    case Arrival::Repeat:
        return takeRepeat(tick, a, wantsFrame);
    case Arrival::Release:
        heldKey.held = false;
        return false;
    case Arrival::Tap:
        wantsFrame = take(tick, InputKind::Key, a.value, a.at);
        return true;
    case Arrival::ButtonDown:
    case Arrival::ButtonUp:
        wantsFrame = take(tick, a.what == Arrival::ButtonDown ? InputKind::ButtonDown : InputKind::ButtonUp,
                          a.value, a.at);
        return true;
    case Arrival::PauseButton:
        wantsFrame = take(tick, InputKind::Pause, 0, a.at);
        return true;
    case Arrival::ReaderPause:
        if (page.paused)
            return false;
        wantsFrame = take(tick, InputKind::Pause, 0, a.at);
        return true;
    }
    return false;
}

// The held key's repeat at this tick, if one is due; one that the browser
// has stopped repeating is released.
static bool repeatDue(int tick)
{
    HeldKey& k = heldKey;
    if (!k.held || k.interval == 0 || page.paused)
        return false;
    if (tick - k.lastSeen > std::max(STALE_REPEAT, STALE_INTERVALS * k.interval)) {
        k.held = false;
        return false;
    }
    if (tick < k.next)
        return false;
    k.next = tick + k.interval;
    return true;
}

bool handNextInput(int tick, bool& wantsFrame)
{
    wantsFrame = false;
    if (replayNext < replay.size() && replay[replayNext].tick <= tick) {
        const Scheduled& s = replay[replayNext++];
        wantsFrame = take(tick, s.kind, s.value, layer.window / 2);
        return true;
    }
    if (replaying(tick))
        return false;
    while (arrivedNext < arrived.size()) {
        const Arrived a = arrived[arrivedNext++];
        if (takeArrival(tick, a, wantsFrame))
            return true;
    }
    arrived.clear();
    arrivedNext = 0;
    if (repeatDue(tick)) {
        wantsFrame = take(tick, InputKind::Key, heldKey.key, pointer);
        return true;
    }
    return false;
}

// The character a key event types, up to U+00FF, as GLUT hands it; -1 for
// none (Tab and the other named keys, or a key with Ctrl, Alt or Meta).
static int typed(const EmscriptenKeyboardEvent& e)
{
    const auto* key = reinterpret_cast<const unsigned char*>(e.key);
    if (e.ctrlKey || e.altKey || e.metaKey)
        return -1;
    for (const auto& [name, code] : NAMED_KEYS)
        if (std::strcmp(e.key, name) == 0)
            return code;
    if (key[0] > 0 && key[0] < 0x80 && key[1] == 0)
        return key[0];
    if ((key[0] == 0xC2 || key[0] == 0xC3) && key[1] != 0 && key[2] == 0)  // U+0080 to U+00FF in UTF-8
        return (key[0] & 0x1F) << 6 | (key[1] & 0x3F);
    return -1;
}

static EM_BOOL onKeyDown(int, const EmscriptenKeyboardEvent* e, void*)
{
    const int code = typed(*e);
    if (code >= 0)
        arrive(e->repeat ? Arrival::Repeat : Arrival::Press, code, pointer);
    return code >= 0;
}

// Any key let go, or the focus gone from the window, ends a held key's repeats.
static EM_BOOL onKeyUp(int, const EmscriptenKeyboardEvent*, void*)
{
    arrive(Arrival::Release, 0, pointer);
    return EM_FALSE;
}

static EM_BOOL onBlur(int, const EmscriptenFocusEvent*, void*)
{
    arrive(Arrival::Release, 0, pointer);
    return EM_FALSE;
}

// A button pressed or released on the canvas, its place (CSS pixels) taken
// in the window's pixels (the programs take no notice of a release, which
// GLUT would report wherever the pointer had gone).
static EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void*)
{
    glm::dvec2 css(1);
    emscripten_get_element_css_size(CANVAS, &css.x, &css.y);
    pointer = glm::ivec2(glm::dvec2(e->targetX, e->targetY) * glm::dvec2(layer.window) / css);
    arrive(type == EMSCRIPTEN_EVENT_MOUSEDOWN ? Arrival::ButtonDown : Arrival::ButtonUp, e->button, pointer);
    return EM_FALSE;
}

void listenOnCanvas()
{
    emscripten_set_keydown_callback(CANVAS, nullptr, false, onKeyDown);
    emscripten_set_mousedown_callback(CANVAS, nullptr, false, onMouse);
    emscripten_set_mouseup_callback(CANVAS, nullptr, false, onMouse);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, false, onKeyUp);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, false, onBlur);
}

extern "C" {

void glutKeyboardFunc(void (*procedure)(unsigned char, int, int)) { keyboard = procedure; }
void glutMouseFunc(void (*procedure)(int, int, int, int)) { mouse = procedure; }
void webViewFunc(void (*procedure)(WebView&)) { viewOf = procedure; }

// A pad button's key, as a key press with the pointer at the window's centre.
EMSCRIPTEN_KEEPALIVE void webPressKey(int key) { arrive(Arrival::Tap, key, layer.window / 2); }

// A key typed on one of the page's buttons, as on the canvas.
EMSCRIPTEN_KEEPALIVE void webTypeKey(int key, int repeat)
{
    arrive(repeat ? Arrival::Repeat : Arrival::Press, key, layer.window / 2);
}

// A pad button's mouse button, pressed and released at the window's centre.
EMSCRIPTEN_KEEPALIVE void webPressButton(int button)
{
    arrive(Arrival::ButtonDown, button, layer.window / 2);
    arrive(Arrival::ButtonUp, button, layer.window / 2);
}

// The Pause button: stop after this frame, or go on with the next tick.
EMSCRIPTEN_KEEPALIVE void webTogglePause() { arrive(Arrival::PauseButton, 0, layer.window / 2); }

}  // extern "C"
