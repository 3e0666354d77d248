// The keyboard and the mouse on the web. GLUT listens for keys on the whole
// window and keeps the browser from acting on Tab, Enter, Escape and Space
// wherever the focus is; here its key listeners hear the canvas alone, and
// Tab and Shift+Tab always move the focus on. The page's buttons hand the
// program a key or a mouse button as the keyboard and the mouse do.
// window.viewerKeysTaken and viewerLastKey tell what its callback has had.
#include <GL/glut.h>
#include <emscripten.h>

#include "viewer/state.h"
#include "web/layer/input.h"

using KeyProcedure = void (*)(unsigned char, int, int);
using MouseProcedure = void (*)(int, int, int, int);

static KeyProcedure keyProcedure = nullptr;
static MouseProcedure mouseProcedure = nullptr;
static int keysTaken = 0;         // keys handed to the keyboard callback so far
static bool keysOnCanvas = false;  // GLUT's key listeners moved to the canvas

extern "C" {
void __real_glutKeyboardFunc(KeyProcedure procedure);
void __real_glutMouseFunc(MouseProcedure procedure);
}

// GLUT's key listeners taken off the window and put on the canvas, where a
// Tab goes past them to the browser. glutInit has put them on by now.
EM_JS(void, keepKeysToCanvas, (), {
    var canvas = Module["canvas"];
    [["keydown", GLUT.onKeydown], ["keyup", GLUT.onKeyup]].forEach(function (pair) {
        window.removeEventListener(pair[0], pair[1], true);
        canvas.addEventListener(pair[0], function (event) {
            if (event.key !== "Tab") pair[1](event);
        });
    });
});

EM_JS(void, publishKey, (int count, int key), {
    window.viewerKeysTaken = count;
    window.viewerLastKey = key;
});

void handKey(unsigned char key, int x, int y)
{
    if (keyProcedure == nullptr)
        return;
    publishKey(++keysTaken, key);
    keyProcedure(key, x, y);
}

// The callback GLUT calls: the program's, counted on the way.
static void relayKey(unsigned char key, int x, int y)
{
    handKey(key, x, y);
}

static int windowCentreX()
{
    return viewerProfile != nullptr ? viewerProfile->windowWidth / 2 : 0;
}

static int windowCentreY()
{
    return viewerProfile != nullptr ? viewerProfile->windowHeight / 2 : 0;
}

extern "C" {

void __wrap_glutKeyboardFunc(KeyProcedure procedure)
{
    if (!keysOnCanvas) {
        keepKeysToCanvas();
        keysOnCanvas = true;
    }
    keyProcedure = procedure;
    __real_glutKeyboardFunc(procedure != nullptr ? relayKey : nullptr);
}

void __wrap_glutMouseFunc(MouseProcedure procedure)
{
    mouseProcedure = procedure;
    __real_glutMouseFunc(procedure);
}

// A page button's key, as a key press with the pointer in the window's centre.
EMSCRIPTEN_KEEPALIVE void webPressKey(int key)
{
    handKey(static_cast<unsigned char>(key), windowCentreX(), windowCentreY());
}

// A page button's mouse button, pressed and released in the window's centre
// as GLUT reports a click there.
EMSCRIPTEN_KEEPALIVE void webPressButton(int button)
{
    if (mouseProcedure == nullptr)
        return;
    mouseProcedure(button, GLUT_DOWN, windowCentreX(), windowCentreY());
    mouseProcedure(button, GLUT_UP, windowCentreX(), windowCentreY());
}

}  // extern "C"
