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
#include <utility>
#include <vector>

#include "web/layer/state.h"

// Keys named in a key event that GLUT hands as characters, by name and code.
constexpr std::pair<const char*, unsigned char> NAMED_KEYS[] = {
    {"Enter", 13}, {"Escape", 27}, {"Backspace", 8}, {"Delete", 127}};

PageState page;

static void (*keyboard)(unsigned char, int, int) = nullptr;
static void (*mouse)(int, int, int, int) = nullptr;
static int keysTaken = 0;      // keys handed to the keyboard callback so far
static glm::ivec2 pointer{0};  // the last press's place in the window, pixels

// The page's side, in page_glue.js.
extern "C" void webPublishKey(int count, int key);
extern "C" int webQueryKeys(unsigned char* buffer, int capacity);  // ?keys=STRING; how many there are

static void takeKey(unsigned char key, glm::ivec2 at)
{
    if (keyboard == nullptr)
        return;
    webPublishKey(++keysTaken, key);
    keyboard(key, at.x, at.y);
    page.frameWanted |= page.paused;
}

static void takeButton(int button, int state, glm::ivec2 at)
{
    if (mouse == nullptr)
        return;
    mouse(button, state, at.x, at.y);
    page.frameWanted |= page.paused && state == GLUT_DOWN;
}

void handQueryKeys()
{
    std::vector<unsigned char> keys(std::size_t(webQueryKeys(nullptr, 0)));
    webQueryKeys(keys.data(), int(keys.size()));
    for (unsigned char key : keys)
        takeKey(key, {0, 0});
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
        takeKey(static_cast<unsigned char>(code), pointer);
    return code >= 0;
}

// A button pressed or released on the canvas, its place (CSS pixels) taken
// in the window's pixels (the programs take no notice of a release, which
// GLUT would report wherever the pointer had gone).
static EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void*)
{
    glm::dvec2 css(1);
    emscripten_get_element_css_size(CANVAS, &css.x, &css.y);
    pointer = glm::ivec2(glm::dvec2(e->targetX, e->targetY) * glm::dvec2(layer.window) / css);
    takeButton(e->button, type == EMSCRIPTEN_EVENT_MOUSEDOWN ? GLUT_DOWN : GLUT_UP, pointer);
    return EM_FALSE;
}

void listenOnCanvas()
{
    emscripten_set_keydown_callback(CANVAS, nullptr, false, onKeyDown);
    emscripten_set_mousedown_callback(CANVAS, nullptr, false, onMouse);
    emscripten_set_mouseup_callback(CANVAS, nullptr, false, onMouse);
}

extern "C" {

void glutKeyboardFunc(void (*procedure)(unsigned char, int, int)) { keyboard = procedure; }
void glutMouseFunc(void (*procedure)(int, int, int, int)) { mouse = procedure; }

// A page button's key, as a key press with the pointer at the window's centre.
EMSCRIPTEN_KEEPALIVE void webPressKey(int key) { takeKey(static_cast<unsigned char>(key), layer.window / 2); }

// A page button's mouse button, pressed and released at the window's centre.
EMSCRIPTEN_KEEPALIVE void webPressButton(int button)
{
    takeButton(button, GLUT_DOWN, layer.window / 2);
    takeButton(button, GLUT_UP, layer.window / 2);
}

}  // extern "C"
