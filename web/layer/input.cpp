// The keyboard and the mouse on the web. GLUT listens for keys, the wheel and
// touches on the whole window and keeps the browser from acting on Tab,
// Enter, Escape and Space wherever the focus is, and from scrolling; here
// those listeners hear the canvas alone, Tab and Shift+Tab always move the
// focus on, and the page scrolls under the wheel and a finger. The page's
// buttons hand the program a key or a mouse button as the keyboard and the
// mouse do. window.viewerKeysTaken and viewerLastKey tell what the program's
// keyboard callback has had.
#include <GL/glut.h>
#include <emscripten.h>

#include "viewer/state.h"
#include "web/layer/input.h"
#include "web/layer/real.h"

using KeyProcedure = void (*)(unsigned char, int, int);
using MouseProcedure = void (*)(int, int, int, int);

static KeyProcedure keyProcedure = nullptr;
static MouseProcedure mouseProcedure = nullptr;
static int keysTaken = 0;      // keys handed to the keyboard callback so far
static bool onCanvas = false;  // GLUT's key, wheel and touch listeners moved to the canvas


// GLUT's key, wheel and touch listeners taken off the window and put on the
// canvas: keys reach the program only while it has the focus, and a Tab goes
// past them to the browser. Wheel and touch events there cannot be cancelled
// (the page scrolls under a finger or the wheel), so GLUT's handlers see them
// with nothing to cancel. glutInit has put the listeners on by now.
EM_JS(void, moveListenersToCanvas, (), {
    var canvas = Module["canvas"];
    function uncancellable(event) {
        return new Proxy(event, {get: function (target, name) {
            if (name === "preventDefault") return function () {};
            var value = target[name];
            return typeof value === "function" ? value.bind(target) : value;
        }});
    }
    function move(type, handler, listener, passive) {
        window.removeEventListener(type, handler, true);
        canvas.addEventListener(type, listener, {passive: passive});
    }
    [["keydown", GLUT.onKeydown], ["keyup", GLUT.onKeyup]].forEach(function (pair) {
        move(pair[0], pair[1], function (event) { if (event.key !== "Tab") pair[1](event); }, false);
    });
    [["mousewheel", GLUT.onMouseWheel], ["DOMMouseScroll", GLUT.onMouseWheel], ["touchstart", GLUT.touchHandler],
     ["touchmove", GLUT.touchHandler], ["touchend", GLUT.touchHandler]].forEach(function (pair) {
        move(pair[0], pair[1], function (event) { pair[1](uncancellable(event)); }, true);
    });
});

static void listenOnCanvas()
{
    if (!onCanvas)
        moveListenersToCanvas();
    onCanvas = true;
}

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
    listenOnCanvas();
    keyProcedure = procedure;
    __real_glutKeyboardFunc(procedure != nullptr ? handKey : nullptr);
}

void __wrap_glutMouseFunc(MouseProcedure procedure)
{
    listenOnCanvas();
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
