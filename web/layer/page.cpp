// The page around the program: its title is the window's, and the controls
// table under the canvas is the one the program's --help prints.
#include <GL/glut.h>
#include <emscripten.h>

#include "viewer/state.h"
#include "viewer/usage.h"
#include "web/layer/real.h"

EM_JS(void, setPageTitle, (const char* title), {
    document.title = UTF8ToString(title);
});

// One row of the table whose body has id "controls".
EM_JS(void, addControlRow, (const char* input, const char* action), {
    var body = document.getElementById("controls");
    if (!body) return;
    var row = body.insertRow();
    row.insertCell().textContent = UTF8ToString(input);
    row.insertCell().textContent = UTF8ToString(action);
});

static void showControls()
{
    if (viewerProfile == nullptr)
        return;
    for (const ControlRow& row : controlRows(*viewerProfile))
        addControlRow(row.input.c_str(), row.action.c_str());
}

extern "C" int __wrap_glutCreateWindow(const char* title)
{
    setPageTitle(title);
    showControls();
    return __real_glutCreateWindow(title);
}
