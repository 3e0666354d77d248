// The page's side of starting the GL: when the window's GL context cannot be
// made, the page says so and the program goes no further.
#include <GL/glut.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include "web/layer/real.h"

EM_JS(void, reportNoWebGL, (), {
    if (window.viewerPage) viewerPage.noWebGL();
});

extern "C" int __wrap_glutCreateWindow(const char* title)
{
    int window = __real_glutCreateWindow(title);
    if (window == 0) {
        reportNoWebGL();
        emscripten_unwind_to_js_event_loop();  // the program draws nothing without a GL
    }
    return window;
}
