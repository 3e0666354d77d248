// Writes the programs' facts (names, titles, window sizes, keys, controls,
// how they are shown in pictures, version) as JSON, for the tests, scripts and pages that must agree with the
// programs: usage `program_facts FILE`.
#include <GL/glut.h>

#include <cstdio>
#include <string>

#include "viewer/camera.h"
#include "viewer/program.h"
#include "viewer/usage.h"
#include "viewer_programs.h"

#ifndef VIEWER_PACKAGE
#error "VIEWER_PACKAGE must name the project's package"
#endif

// Each program's record, in the order of the program list.
#define DECLARE_RECORD(name) namespace name { extern const ViewerProgram PROGRAM; }
// The program list is a macro that takes another macro and applies it to each name. Using it here
// for the declarations and again for the table keeps the two in step when a program is added.
VIEWER_PROGRAM_LIST(DECLARE_RECORD)
#define RECORD_OF(name) &name::PROGRAM,
static const ViewerProgram* const PROGRAMS[] = {VIEWER_PROGRAM_LIST(RECORD_OF)};

// A JSON string literal of the text.
static std::string quoted(const std::string& text)
{
    // Only the quote and the backslash are escaped and every other byte is copied as it stands, so
    // the text must hold no control characters such as a newline.
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

static const char* boolean(bool value)
{
    return value ? "true" : "false";
}

static std::string keyText(unsigned char key)
{
    // Goes through quoted so that a key which is itself a quote or a backslash still gives valid
    // JSON.
    return quoted(std::string(1, char(key)));
}

static const char* kindName(ControlKind kind)
{
    switch (kind) {
    case ControlKind::Keys: return "keys";
    case ControlKind::Letters: return "letters";
    case ControlKind::Buttons: return "buttons";
    }
    // Reached only by a value outside the enumerators; with no default above, a compiler can warn
    // when a new kind lacks its case.
    return "";
}

// A control row as a record: its kind, the keys or buttons that work it, the
// input column's text and the action.
static void writeControls(std::FILE* out, const ProgramProfile& p)
{
    std::fprintf(out, "      \"controls\": [");
    // JSON allows no comma after the last element, so the separator goes before each row: a bare
    // newline first, a comma and newline from then on.
    const char* separator = "\n";
    for (const ControlRow& row : controlRows(p)) {
        std::string keys, buttons;
        // The keys are joined as finished JSON literals, so j and k give "j", "k"; a row without
        // keys leaves an empty array.
        for (char key : row.keys)
            keys += (keys.empty() ? "" : ", ") + keyText(static_cast<unsigned char>(key));
        for (int button : row.buttons)
            buttons += (buttons.empty() ? "" : ", ") + std::to_string(button);
        std::fprintf(out, "%s        {\"kind\": \"%s\", \"keys\": [%s], \"buttons\": [%s], \"input\": %s, \"action\": %s}",
                     separator, kindName(row.kind), keys.c_str(), buttons.c_str(), quoted(controlInput(row)).c_str(),
                     quoted(row.action).c_str());
        separator = ",\n";
    }
    // No comma follows the bracket, because the controls are the last member of the program's
    // object.
    std::fprintf(out, "\n      ]\n");
}

// The hint on how the camera starts, with the key that speeds it up.
static std::string viewHint(const ProgramShowcase& s)
{
    if (s.viewHint == nullptr)
        return "null";
    // A hint of "From above" becomes "From above: press j to make it circle faster".
    return quoted(std::string(s.viewHint) + ": press " + char(FASTER_KEY) + " to make it circle faster");
}

static void writeShowcase(std::FILE* out, const ProgramShowcase& s)
{
    const PictureRect& crop = s.iconCrop;
    // Seventeen significant digits let a reader recover exactly the same double: 0.1 is written as
    // 0.10000000000000001.
    std::fprintf(out,
                 "      \"showcase\": {\"seconds\": %.17g, \"faster_presses\": %d, "
                 "\"icon_crop\": {\"width\": %d, \"height\": %d, \"x\": %d, \"y\": %d}},\n",
                 s.seconds, s.fasterPresses, crop.width, crop.height, crop.x, crop.y);
    const DesktopListing& d = s.desktop;
    std::fprintf(out, "      \"desktop\": {\"name\": %s, \"generic_name\": %s, \"categories\": %s, \"keywords\": %s},\n",
                 quoted(d.name).c_str(), quoted(d.genericName).c_str(), quoted(d.categories).c_str(),
                 quoted(d.keywords).c_str());
}

static void writeProgram(std::FILE* out, const ProgramProfile& p, const ProgramShowcase& s)
{
    // The name is also the key of the object, so it must differ between programs.
    std::fprintf(out, "    %s: {\n", quoted(p.name).c_str());
    std::fprintf(out, "      \"name\": %s,\n", quoted(p.name).c_str());
    std::fprintf(out, "      \"summary\": %s,\n", quoted(p.summary).c_str());
    std::fprintf(out, "      \"description\": %s,\n", quoted(s.description).c_str());
    std::fprintf(out, "      \"view_hint\": %s,\n", viewHint(s).c_str());
    // A missing title becomes a bare null; the test comes first because a std::string must not be
    // built from a null pointer.
    std::fprintf(out, "      \"title\": %s,\n", p.title != nullptr ? quoted(p.title).c_str() : "null");
    std::fprintf(out, "      \"window\": {\"width\": %d, \"height\": %d, \"x\": %d, \"y\": %d},\n",
                 p.windowWidth, p.windowHeight, p.windowX, p.windowY);
    std::fprintf(out, "      \"depth_buffer\": %s,\n", boolean((p.displayMode & GLUT_DEPTH) != 0));
    // Three characters in braces make the string "xyz", one key for each axis in that order.
    const std::string axes = {char(axisKey(AxisMode::X)), char(axisKey(AxisMode::Y)), char(axisKey(AxisMode::Z))};
    std::fprintf(out, "      \"keys\": {\"nearer\": %s, \"farther\": %s, \"faster\": %s, \"slower\": %s, \"axes\": %s},\n",
                 keyText(p.nearerKey).c_str(), keyText(p.fartherKey).c_str(), keyText(FASTER_KEY).c_str(),
                 keyText(SLOWER_KEY).c_str(), quoted(axes).c_str());
    std::fprintf(out, "      \"upper_case_keys\": %s,\n", boolean(p.upperCaseKeys));
    // Negated, since initCamera sets sceneMotion to 0 when cameraStopsMotion is set.
    std::fprintf(out, "      \"motion_at_start\": %s,\n", boolean(!p.cameraStopsMotion));
    std::fprintf(out, "      \"start_distance\": %.17g,\n", p.startDistance);
    std::fprintf(out, "      \"distance_step\": %.17g,\n", p.distanceStep);
    std::fprintf(out, "      \"distance_stops_at_zero\": %s,\n", boolean(p.distanceStopsAtZero));
    std::fprintf(out, "      \"start_step\": %.17g,\n", p.startThetaStep);
    std::fprintf(out, "      \"speed_step\": %.17g,\n", p.speedStep);
    std::fprintf(out, "      \"speed_stops_at_zero\": %s,\n", boolean(p.speedStopsAtZero));
    // Each line writeShowcase writes ends in a comma, so it has to come before writeControls,
    // which closes the list of members.
    writeShowcase(out, s);
    writeControls(out, p);
    std::fprintf(out, "    }");
}

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE\n", argc > 0 ? argv[0] : "program_facts");
        // Status 2 marks wrong usage, 1 a file that could not be opened or closed.
        return 2;
    }
    std::FILE* out = std::fopen(argv[1], "w");
    if (out == nullptr) {
        std::perror(argv[1]);
        return 1;
    }
    std::fprintf(out, "{\"package\": %s, \"version\": %s, \"no_quit_key\": %s,\n \"programs\": {\n",
                 quoted(VIEWER_PACKAGE).c_str(), quoted(VIEWER_VERSION_TEXT).c_str(), quoted(NO_QUIT_TEXT).c_str());
    const char* separator = "";
    for (const ViewerProgram* program : PROGRAMS) {
        std::fprintf(out, "%s", separator);
        writeProgram(out, program->profile, program->showcase);
        separator = ",\n";
    }
    std::fprintf(out, "\n  }\n}\n");
    // Buffered text may reach the file only on closing, so a failed close, on a full disk for
    // instance, fails the run.
    return std::fclose(out) == 0 ? 0 : 1;
}
