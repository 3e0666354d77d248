// The recording stand-in: C entry points with the real headers' signatures
// that append each call to glrec::calls, and the GLUT callback capture.
#include "glrecorder.h"

#include "gl_entry_points.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdio>
#include <cstring>

namespace glrec {

// Turns the C calls a program makes to GL, GLU and GLUT into values that tests can compare, print
// and filter. An entry point wraps its arguments with arg and passes them through Recorder or
// recordVector to append, which stores the call and then shows it to the onRecord hook. The GLUT
// registration functions also keep the callback pointer, so that runDisplay, pressKey and the like
// can call it later. The state is global and has no locking, and it carries over from one test to
// the next until reset is called.
std::vector<Call> calls;
bool recording = true;
void (*onRecord)(const Call&) = nullptr;
Callbacks callbacks;
std::vector<std::string> initArgs;
// Searched front to back by format, so the first name given to an address wins.
static std::vector<std::pair<unsigned long long, std::string>> functionNames;

void nameFunction(Fn f, const char* name) { functionNames.emplace_back(f.address, name); }

Arg arg(int v) { return {Arg::Int, double(v)}; }
Arg arg(float v) { return {Arg::Float, double(v)}; }
Arg arg(double v) { return {Arg::Double, v}; }
Arg arg(E v) { return {Arg::Enum, double(v.value)}; }
Arg arg(B v) { return {Arg::Bits, double(v.value)}; }
// A double holds integers exactly up to 2^53, so an address below that keeps its identity in
// comparisons and in the name lookup.
Arg arg(Fn v) { return {Arg::Function, double(v.address)}; }
// The text is copied, so the record outlives the caller's buffer; v must not be null, because a
// std::string is built from it.
Arg arg(const char* v) { return {Arg::Text, 0, v}; }
Arg arg(const std::string& v) { return {Arg::Text, 0, v}; }

bool operator==(const Arg& a, const Arg& b)
{
    // arg(2) and arg(2.0f) both store the number 2; only the kind tells them apart.
    if (a.kind != b.kind)
        return false;
    if (a.kind == Arg::Text)
        return a.text == b.text;
    // Comparing bytes keeps 0.0 and -0.0 distinct and lets a NaN equal the same NaN; the ==
    // operator would do the opposite.
    return std::memcmp(&a.number, &b.number, sizeof a.number) == 0;
}

bool operator==(const Call& a, const Call& b)
{
    // Equal names may sit at different addresses in different translation units, so the text is
    // compared, not the pointer.
    return std::strcmp(a.name, b.name) == 0 && a.args == b.args;
}

// Names of the enums the viewers pass, for readable streams.
static const char* enumName(GLenum value)
{
    // GL reuses small numbers for unrelated enums, and two case labels with one value do not
    // compile, so only one name per value can be listed.
    switch (value) {
    case GL_POLYGON: return "GL_POLYGON";
    case GL_LINE_LOOP: return "GL_LINE_LOOP";
    case GL_TRIANGLE_FAN: return "GL_TRIANGLE_FAN";
    case GL_MODELVIEW: return "GL_MODELVIEW";
    case GL_PROJECTION: return "GL_PROJECTION";
    case GL_COLOR_MATERIAL: return "GL_COLOR_MATERIAL";
    case GL_LIGHTING: return "GL_LIGHTING";
    case GL_LIGHT0: return "GL_LIGHT0";
    case GL_LIGHT1: return "GL_LIGHT1";
    case GL_LIGHT2: return "GL_LIGHT2";
    case GL_DEPTH_TEST: return "GL_DEPTH_TEST";
    case GL_AMBIENT: return "GL_AMBIENT";
    case GL_DIFFUSE: return "GL_DIFFUSE";
    case GL_SPECULAR: return "GL_SPECULAR";
    case GL_POSITION: return "GL_POSITION";
    case GL_SHININESS: return "GL_SHININESS";
    case GL_FRONT_AND_BACK: return "GL_FRONT_AND_BACK";
    case GL_FLAT: return "GL_FLAT";
    case GL_SMOOTH: return "GL_SMOOTH";
    default: return nullptr;
    }
}

std::string format(const Arg& a)
{
    char buffer[64];
    switch (a.kind) {
    case Arg::Int:
        std::snprintf(buffer, sizeof buffer, "%d", int(a.number));
        return buffer;
    case Arg::Enum:
        // An enum without a listed name falls through to hexadecimal, so it still prints something
        // distinct.
        if (const char* name = enumName(GLenum(a.number)))
            return name;
        std::snprintf(buffer, sizeof buffer, "enum 0x%x", unsigned(a.number));
        return buffer;
    case Arg::Bits:
        std::snprintf(buffer, sizeof buffer, "0x%x", unsigned(a.number));
        return buffer;
    case Arg::Float: {
        // Shortest text that reads back as the same float, marked as a float.
        auto end = std::to_chars(buffer, buffer + sizeof buffer - 2, float(a.number)).ptr;
        *end++ = 'f';
        // to_chars writes no terminating zero, so the end pointer marks the length. 2.0f becomes
        // "2" and then "2f".
        return std::string(buffer, end);
    }
    case Arg::Double: {
        std::string text(buffer, std::to_chars(buffer, buffer + sizeof buffer, a.number).ptr);
        // Keeps a whole double from reading like an int: 120 prints as 120.0. Text with a point or
        // an exponent, and inf and nan, stays as it is.
        if (text.find_first_of(".ein") == std::string::npos)
            text += ".0";
        return text;
    }
    case Arg::Text:
        return '"' + a.text + '"';
    case Arg::Function:
        // Names are tried before the null check, so a null callback that was given a name prints
        // under that name.
        for (const auto& [address, name] : functionNames)
            if (double(address) == a.number)
                return name;
        if (a.number == 0)
            return "nullptr";
        std::snprintf(buffer, sizeof buffer, "function 0x%llx", (unsigned long long)a.number);
        return buffer;
    }
    return "?";
}

std::string format(const Call& c)
{
    std::string text = std::string(c.name) + "(";
    for (size_t i = 0; i < c.args.size(); ++i)
        text += (i ? ", " : "") + format(c.args[i]);
    return text + ")";
}

void PrintTo(const Arg& a, std::ostream* out) { *out << format(a); }
void PrintTo(const Call& c, std::ostream* out) { *out << format(c); }

// Also drops the hook and the names given with nameFunction, and turns recording back on; a test
// that needs them has to set them again afterwards.
void reset()
{
    calls.clear();
    callbacks = {};
    initArgs.clear();
    functionNames.clear();
    recording = true;
    onRecord = nullptr;
}

std::vector<Call> take()
{
    std::vector<Call> taken;
    // The swap hands over the storage without copying and leaves calls empty.
    taken.swap(calls);
    return taken;
}

void runDisplay()
{
    // A failed ASSERT returns from this function only: the null pointer is not called, but the
    // calling test runs on.
    ASSERT_NE(callbacks.display, nullptr) << "no display callback registered";
    callbacks.display();
}

void runIdle()
{
    ASSERT_NE(callbacks.idle, nullptr) << "no idle callback registered";
    callbacks.idle();
}

void pressKey(unsigned char key, int x, int y)
{
    ASSERT_NE(callbacks.keyboard, nullptr) << "no keyboard callback registered";
    callbacks.keyboard(key, x, y);
}

void clickMouse(int button, int state, int x, int y)
{
    ASSERT_NE(callbacks.mouse, nullptr) << "no mouse callback registered";
    callbacks.mouse(button, state, x, y);
}

// An empty list matches nothing, so only then returns no calls and without returns the whole
// stream.
static bool listed(const char* name, std::initializer_list<const char*> names)
{
    for (const char* n : names)
        if (std::strcmp(n, name) == 0)
            return true;
    return false;
}

std::vector<Call> only(const std::vector<Call>& stream, std::initializer_list<const char*> names)
{
    std::vector<Call> kept;
    for (const Call& c : stream)
        if (listed(c.name, names))
            kept.push_back(c);
    return kept;
}

std::vector<Call> without(const std::vector<Call>& stream, std::initializer_list<const char*> names)
{
    std::vector<Call> kept;
    for (const Call& c : stream)
        if (!listed(c.name, names))
            kept.push_back(c);
    return kept;
}

int count(const std::vector<Call>& stream, const char* name)
{
    int n = 0;
    for (const Call& c : stream)
        n += std::strcmp(c.name, name) == 0;
    return n;
}

std::vector<std::string> names(const std::vector<Call>& stream)
{
    std::vector<std::string> result;
    for (const Call& c : stream)
        result.push_back(c.name);
    return result;
}

// Keep one call and show it to the hook. Callers build the call only while
// recording is on, so that the stand-in allocates nothing while it is off.
static void append(Call c)
{
    // The call is stored first, so the hook already finds it at the end of calls. The reference it
    // gets points into the vector and dies if the hook calls take or causes another call to be
    // recorded.
    calls.push_back(std::move(c));
    if (onRecord)
        onRecord(calls.back());
}

// Records a call by name from its arguments: Recorder{"glEnd"}() or
// Recorder{"glVertex3f"}(x, y, z).
struct Recorder {
    const char* name;
    template <typename... T>
    void operator()(T... values) const
    {
        // The static type of each value picks the arg overload. A bare unsigned int would be
        // ambiguous between int, float and double, so enums and masks must come wrapped in E or B.
        if (recording)
            append(Call{name, {arg(values)...}});
    }
};

// The number of values glLightfv and glMaterialfv read for a parameter.
static int valueCount(GLenum pname) { return pname == GL_SHININESS ? 1 : 4; }

static void recordVector(const char* name, GLenum target, GLenum pname, const GLfloat* values)
{
    // Returning here also leaves values unread while recording is off.
    if (!recording)
        return;
    Call c{name, {arg(E{target}), arg(E{pname})}};
    // The values are copied out of the caller's array: GL_SHININESS gives a call of three
    // arguments, any other parameter one of six, so values must then point to four floats.
    for (int i = 0; i < valueCount(pname); ++i)
        c.args.push_back(arg(values[i]));
    append(std::move(c));
}

}  // namespace glrec

using glrec::B;
using glrec::E;
using glrec::Recorder;

// Every entry point whose call is just its arguments.
#define RECORD_PLAIN(part, name, parameters, recorded) \
    void name parameters { Recorder{#name} recorded; }
// Expands to nothing, because the special entry points are written out by hand below; a new one in
// the list needs a definition there.
#define RECORD_SPECIAL(part, type, name, parameters)

extern "C" {

VIEWER_GL_ENTRY_POINTS(RECORD_PLAIN, RECORD_SPECIAL)

// The entry points with behaviour of their own.
void glLightfv(GLenum light, GLenum pname, const GLfloat* params) { glrec::recordVector("glLightfv", light, pname, params); }
void glMaterialfv(GLenum face, GLenum pname, const GLfloat* params) { glrec::recordVector("glMaterialfv", face, pname, params); }

void glutInit(int* pargc, char** argv)
{
    // Copied even while recording is off. The stream gets only the count, and the program's own
    // argc and argv stay unchanged.
    glrec::initArgs.assign(argv, argv + *pargc);
    Recorder{"glutInit"}(*pargc);
}
int glutCreateWindow(const char* title)
{
    Recorder{"glutCreateWindow"}(title);
    return 1;
}
void glutMouseFunc(void (*callback)(int, int, int, int))
{
    // Here and in the other registrations the pointer is kept even while recording is off, and
    // before the call is recorded, so that a hook sees the new callback in place.
    glrec::callbacks.mouse = callback;
    Recorder{"glutMouseFunc"}(glrec::fn(callback));
}
void glutKeyboardFunc(void (*callback)(unsigned char, int, int))
{
    glrec::callbacks.keyboard = callback;
    Recorder{"glutKeyboardFunc"}(glrec::fn(callback));
}
void glutDisplayFunc(void (*callback)())
{
    glrec::callbacks.display = callback;
    Recorder{"glutDisplayFunc"}(glrec::fn(callback));
}
void glutIdleFunc(void (*callback)())
{
    // A null callback is stored like any other, after which runIdle fails the test.
    glrec::callbacks.idle = callback;
    Recorder{"glutIdleFunc"}(glrec::fn(callback));
}

}  // extern "C"
