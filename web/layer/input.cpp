// Keys and mouse buttons, through Emscripten's html5.h on the canvas. Keys
// reach the program while the canvas has the focus; Tab, Shift+Tab and keys
// with Ctrl, Alt or Meta stay the browser's, and nothing else the browser
// does is cancelled: a click focuses the canvas, the wheel and a finger
// scroll the page, and a tap comes as the browser's click. The page's
// buttons hand the program a key or a mouse button as the keyboard and the
// mouse do, with the pointer at the window's centre. While the page is
// paused, what the program is handed shows in one frame with no tick taken.
// window.viewerKeysTaken and viewerLastKey tell what the keyboard callback
// has had.
#include "web/layer/input.h"

#include <GL/glut.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstring>
#include <string>

#include "web/layer/state.h"

constexpr char CANVAS[] = "#canvas";  // the page's canvas, as html5.h finds it

// Named keys GLUT hands as characters.
struct NamedKey {
    const char* name;
    unsigned char code;
};
constexpr NamedKey NAMED_KEYS[] = {{"Enter", 13}, {"Escape", 27}, {"Backspace", 8}, {"Delete", 127}};

static int keysTaken = 0;               // keys handed to the keyboard callback so far
static int pointerX = 0, pointerY = 0;  // the last press's place in the window, pixels
static int buttonsDown = 0;             // bit b: button b was pressed on the canvas and not released

EM_JS(void, publishKey, (int count, int key), {
    window.viewerKeysTaken = count;
    window.viewerLastKey = key;
});

// ?keys=STRING's characters into the buffer as far as it holds them; returns
// how many there are. Characters above U+00FF are dropped, not cut down.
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

static void takeKey(unsigned char key, int x, int y)
{
    if (layer.glut.keyboard == nullptr)
        return;
    publishKey(++keysTaken, key);
    layer.glut.keyboard(key, x, y);
    layer.glut.frameWanted = layer.glut.paused;
}

static void takeButton(int button, int state, int x, int y)
{
    if (layer.glut.mouse == nullptr)
        return;
    layer.glut.mouse(button, state, x, y);
    layer.glut.frameWanted = layer.glut.paused;
}

void handQueryKeys()
{
    std::string keys(size_t(copyQueryKeys(nullptr, 0)), '\0');
    copyQueryKeys(reinterpret_cast<unsigned char*>(keys.data()), int(keys.size()));
    for (char key : keys)
        takeKey(static_cast<unsigned char>(key), 0, 0);
}

// The character a key event types, as a byte; -1 for none.
static int keyCode(const EmscriptenKeyboardEvent& e)
{
    const auto* key = reinterpret_cast<const unsigned char*>(e.key);
    if (e.ctrlKey || e.altKey || e.metaKey)
        return -1;
    for (const NamedKey& named : NAMED_KEYS)
        if (std::strcmp(e.key, named.name) == 0)
            return named.code;
    if (key[0] > 0 && key[0] < 0x80 && key[1] == 0)
        return key[0];
    if ((key[0] == 0xC2 || key[0] == 0xC3) && key[1] != 0 && key[2] == 0)  // U+0080 to U+00FF in UTF-8
        return (key[0] & 0x1F) << 6 | (key[1] & 0x3F);
    return -1;
}

static EM_BOOL onKeyDown(int, const EmscriptenKeyboardEvent* e, void*)
{
    const int code = keyCode(*e);
    if (code < 0)
        return EM_FALSE;
    takeKey(static_cast<unsigned char>(code), pointerX, pointerY);
    return EM_TRUE;
}

// A press on the canvas, at its place in the window's pixels.
static EM_BOOL onMouseDown(int, const EmscriptenMouseEvent* e, void*)
{
    double width = 1, height = 1;
    emscripten_get_element_css_size(CANVAS, &width, &height);
    pointerX = int(e->targetX * layer.windowWidth / width);
    pointerY = int(e->targetY * layer.windowHeight / height);
    buttonsDown |= 1 << e->button;
    takeButton(e->button, GLUT_DOWN, pointerX, pointerY);
    return EM_FALSE;
}

// A release anywhere of a button pressed on the canvas, as GLUT reports it.
static EM_BOOL onMouseUp(int, const EmscriptenMouseEvent* e, void*)
{
    if (buttonsDown & 1 << e->button) {
        buttonsDown &= ~(1 << e->button);
        takeButton(e->button, GLUT_UP, pointerX, pointerY);
    }
    return EM_FALSE;
}

void listenOnCanvas()
{
    emscripten_set_keydown_callback(CANVAS, nullptr, false, onKeyDown);
    emscripten_set_mousedown_callback(CANVAS, nullptr, false, onMouseDown);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, false, onMouseUp);
}

extern "C" {

void glutKeyboardFunc(void (*procedure)(unsigned char, int, int)) { layer.glut.keyboard = procedure; }
void glutMouseFunc(void (*procedure)(int, int, int, int)) { layer.glut.mouse = procedure; }

// A page button's key, as a key press with the pointer at the window's centre.
EMSCRIPTEN_KEEPALIVE void webPressKey(int key)
{
    takeKey(static_cast<unsigned char>(key), layer.windowWidth / 2, layer.windowHeight / 2);
}

// A page button's mouse button, pressed and released at the window's centre.
EMSCRIPTEN_KEEPALIVE void webPressButton(int button)
{
    takeButton(button, GLUT_DOWN, layer.windowWidth / 2, layer.windowHeight / 2);
    takeButton(button, GLUT_UP, layer.windowWidth / 2, layer.windowHeight / 2);
}

}  // extern "C"
