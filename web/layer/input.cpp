// Keys and mouse buttons through Emscripten's html5.h on the canvas, and
// from the page's buttons and query. Keys reach the program while the canvas
// has the focus; Tab and keys with Ctrl, Alt or Meta stay the browser's, and
// nothing else it does is cancelled: a click focuses the canvas, the wheel
// and a finger scroll the page, a tap comes as the browser's click. While the page
// is paused, a key or a press handed to the program shows in one frame.
#include "web/layer/input.h"

#include <GL/glut.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstring>
#include <string>

#include "web/layer/state.h"

constexpr char CANVAS[] = "#canvas";  // the page's canvas, as html5.h finds it

// Keys named in a key event that GLUT hands as characters.
constexpr struct {
    const char* name;
    unsigned char code;
} NAMED_KEYS[] = {{"Enter", 13}, {"Escape", 27}, {"Backspace", 8}, {"Delete", 127}};

static int keysTaken = 0;               // keys handed to the keyboard callback so far
static int pointerX = 0, pointerY = 0;  // the last press's place in the window, pixels

// The page's side, in page_glue.js.
extern "C" void webPublishKey(int count, int key);
extern "C" int webQueryKeys(unsigned char* buffer, int capacity);  // ?keys=STRING; how many there are

static void takeKey(unsigned char key, int x, int y)
{
    if (layer.glut.keyboard == nullptr)
        return;
    webPublishKey(++keysTaken, key);
    layer.glut.keyboard(key, x, y);
    layer.glut.frameWanted |= layer.glut.paused;
}

static void takeButton(int button, int state, int x, int y)
{
    if (layer.glut.mouse == nullptr)
        return;
    layer.glut.mouse(button, state, x, y);
    layer.glut.frameWanted |= layer.glut.paused && state == GLUT_DOWN;
}

void handQueryKeys()
{
    std::string keys(size_t(webQueryKeys(nullptr, 0)), '\0');
    webQueryKeys(reinterpret_cast<unsigned char*>(keys.data()), int(keys.size()));
    for (char key : keys)
        takeKey(static_cast<unsigned char>(key), 0, 0);
}

// The character a key event types, up to U+00FF, as GLUT hands it; -1 for
// none (Tab and the other named keys, or a key with Ctrl, Alt or Meta).
static int typed(const EmscriptenKeyboardEvent& e)
{
    const auto* key = reinterpret_cast<const unsigned char*>(e.key);
    if (e.ctrlKey || e.altKey || e.metaKey)
        return -1;
    for (const auto& named : NAMED_KEYS)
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
    const int code = typed(*e);
    if (code >= 0)
        takeKey(static_cast<unsigned char>(code), pointerX, pointerY);
    return code >= 0;
}

// The pointer placed at a point of the canvas (CSS pixels), in the window's pixels.
static void placePointer(long x, long y)
{
    double width = 1, height = 1;
    emscripten_get_element_css_size(CANVAS, &width, &height);
    pointerX = int(x * layer.windowWidth / width);
    pointerY = int(y * layer.windowHeight / height);
}

// A button pressed or released on the canvas (the programs take no notice of
// a release, which GLUT would report wherever the pointer had gone).
static EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void*)
{
    placePointer(e->targetX, e->targetY);
    takeButton(e->button, type == EMSCRIPTEN_EVENT_MOUSEDOWN ? GLUT_DOWN : GLUT_UP, pointerX, pointerY);
    return EM_FALSE;
}

void listenOnCanvas()
{
    emscripten_set_keydown_callback(CANVAS, nullptr, false, onKeyDown);
    emscripten_set_mousedown_callback(CANVAS, nullptr, false, onMouse);
    emscripten_set_mouseup_callback(CANVAS, nullptr, false, onMouse);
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
