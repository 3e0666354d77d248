// The page around the program: the controls table the program's --help
// prints, with a button for each key and mouse button in it that hands the
// program what the keyboard or the mouse would, and a hint when the scene
// starts still. When the GL cannot start, the page says so and the program
// goes no further.
#include <GL/glut.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <string>
#include <vector>

#include "viewer/state.h"
#include "viewer/usage.h"
#include "web/layer/real.h"

constexpr char INPUT_SEPARATOR[] = ", ";  // between the keys of one row of the table

// A new last row of the table whose body has id "controls", its input cell
// empty and its action cell named for the buttons it describes.
EM_JS(void, beginControlRow, (const char* action), {
    var body = document.getElementById("controls");
    if (!body) return;
    var row = body.insertRow();
    row.insertCell();
    var cell = row.insertCell();
    cell.textContent = UTF8ToString(action);
    cell.id = "control-action-" + body.rows.length;
});

EM_JS(void, addControlText, (const char* text), {
    var body = document.getElementById("controls");
    if (body) body.rows[body.rows.length - 1].cells[0].append(UTF8ToString(text));
});

// A button in the last row's input cell showing `label` as a key; pressing
// it hands the program key `code` (isMouse 0) or mouse button `code` (1).
EM_JS(void, addControlButton, (const char* label, int isMouse, int code), {
    var body = document.getElementById("controls");
    if (!body) return;
    var row = body.rows[body.rows.length - 1];
    var button = document.createElement("button");
    var key = document.createElement("kbd");
    key.textContent = UTF8ToString(label);
    button.type = "button";
    button.append(key);
    button.setAttribute("aria-describedby", row.cells[1].id);
    button.addEventListener("click", function () {
        if (isMouse) _webPressButton(code); else _webPressKey(code);
    });
    row.cells[0].append(button);
});

EM_JS(void, addHint, (const char* text), {
    var hints = document.getElementById("hints");
    if (!hints) return;
    hints.append(UTF8ToString(text));
    hints.hidden = false;
});

EM_JS(void, reportNoWebGL, (), {
    if (window.viewerPage) viewerPage.noWebGL();
});

// The row's input cell: a button per key, one for a mouse row (its first
// button), or the input's words where there is nothing to press.
static void fillInputCell(const ControlRow& row)
{
    switch (row.kind) {
    case ControlKind::Buttons:
        addControlButton(controlInput(row).c_str(), 1, row.buttons.front());
        return;
    case ControlKind::Letters:
        addControlText(controlInput(row).c_str());
        return;
    case ControlKind::Keys:
        for (size_t i = 0; i < row.keys.size(); ++i) {
            if (i > 0)
                addControlText(INPUT_SEPARATOR);
            addControlButton(std::string(1, row.keys[i]).c_str(), 0, static_cast<unsigned char>(row.keys[i]));
        }
        return;
    }
}

// A scene that starts still says which row's input sets it going.
static void showHints(const std::vector<ControlRow>& rows, const ProgramProfile& profile)
{
    bool motionAtStart = !profile.cameraStopsMotion;
    if (motionAtStart)
        return;
    for (const ControlRow& row : rows)
        if (row.kind == ControlKind::Buttons && row.buttons.front() == GLUT_LEFT_BUTTON)
            addHint(("It starts still: press the " + controlInput(row) + " (" + row.action + ").").c_str());
}

static void showControls()
{
    if (viewerProfile == nullptr)
        return;
    std::vector<ControlRow> rows = controlRows(*viewerProfile);
    for (const ControlRow& row : rows) {
        beginControlRow(row.action.c_str());
        fillInputCell(row);
    }
    showHints(rows, *viewerProfile);
}

extern "C" int __wrap_glutCreateWindow(const char* title)
{
    int window = __real_glutCreateWindow(title);
    if (window == 0) {
        reportNoWebGL();
        emscripten_unwind_to_js_event_loop();  // the program draws nothing without a GL
    }
    showControls();
    return window;
}
