// The recording stand-in: C entry points with the real headers' signatures
// that append each call to glrec::calls, and the GLUT callback capture.
#include "glrecorder.h"

#include <GL/glu.h>
#include <GL/glut.h>
#include <gtest/gtest.h>

#include <charconv>
#include <cstdio>
#include <cstring>

namespace glrec {

// Turns each GL, GLU or GLUT call of a program under test into a Call whose arguments keep their
// kind, so a test can compare streams exactly and print them readably. The C functions at the end
// pass their arguments to record or recordVector, which append here in call order and then run the
// onRecord hook. The four callback setters also keep the pointer, and runDisplay, runIdle,
// pressKey and clickMouse call it later in place of a real event loop. All this state is global,
// so reset has to run between tests that must not affect each other.
std::vector<Call> calls;
// While false, nothing is appended and the hook stays silent, but callbacks and initArgs are still
// captured.
bool recording = true;
// Gets a reference to the last element of calls, so a hook that adds to or empties calls makes
// that reference invalid.
void (*onRecord)(const Call&) = nullptr;
Callbacks callbacks;
std::vector<std::string> initArgs;
// Searched front to back by format, so the first name given to an address wins.
static std::vector<std::pair<unsigned long long, std::string>> functionNames;

void nameFunction(Fn f, const char* name) { functionNames.emplace_back(f.address, name); }

// The overload picked by the value's type sets the kind, so 1, 1.0f and 1.0 become three different
// arguments although each stores the number 1. A double holds every int, float and 32-bit enum
// exactly.
Arg arg(int v) { return {Arg::Int, double(v)}; }
Arg arg(float v) { return {Arg::Float, double(v)}; }
Arg arg(double v) { return {Arg::Double, v}; }
Arg arg(E v) { return {Arg::Enum, double(v.value)}; }
Arg arg(B v) { return {Arg::Bits, double(v.value)}; }
Arg arg(Fn v) { return {Arg::Function, double(v.address)}; }
Arg arg(const char* v) { return {Arg::Text, 0, v}; }
Arg arg(const std::string& v) { return {Arg::Text, 0, v}; }

bool operator==(const Arg& a, const Arg& b)
{
    if (a.kind != b.kind)
        return false;
    if (a.kind == Arg::Text)
        return a.text == b.text;
    // Compares bits, not values: 0.0 and -0.0 differ, while a NaN equals a NaN with the same bits.
    // The == operator would say the opposite in both cases.
    return std::memcmp(&a.number, &b.number, sizeof a.number) == 0;
}

bool operator==(const Call& a, const Call& b)
{
    // Compares the names' characters, because equal literals in two source files may have
    // different addresses.
    return std::strcmp(a.name, b.name) == 0 && a.args == b.args;
}

// Names of the enums the viewers pass, for readable streams.
static const char* enumName(GLenum value)
{
    // Serves printing only. Comparison uses the number, so an enum absent here still compares
    // correctly and prints as hex.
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
        // to_chars writes no closing null, so the end pointer sets the length. 0.5f gives "0.5f"
        // and 1.0f gives "1f".
        return std::string(buffer, end);
    }
    case Arg::Double: {
        std::string text(buffer, std::to_chars(buffer, buffer + sizeof buffer, a.number).ptr);
        // Keeps a whole double from looking like an int: 120 becomes "120.0". Text with a point or
        // exponent, and "inf" or "nan", stays as it is.
        if (text.find_first_of(".ein") == std::string::npos)
            text += ".0";
        return text;
    }
    case Arg::Text:
        return '"' + a.text + '"';
    case Arg::Function:
        // Converts each address to double just as arg(Fn) did, so both sides round alike.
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
    // The separator goes before every argument but the first: glEnd gives "glEnd()", and
    // gluPerspective may give "gluPerspective(90.0, 1.0, 0.1, 400.0)".
    for (size_t i = 0; i < c.args.size(); ++i)
        text += (i ? ", " : "") + format(c.args[i]);
    return text + ")";
}

void reset()
{
    calls.clear();
    callbacks = {};
    initArgs.clear();
    // Function names go too, so a test has to call nameFunction after reset, not before.
    functionNames.clear();
    recording = true;
    onRecord = nullptr;
}

std::vector<Call> take()
{
    std::vector<Call> taken;
    // The swap leaves calls empty, so the next take returns only what was recorded after this one.
    taken.swap(calls);
    return taken;
}

void runDisplay()
{
    // A failed ASSERT returns from this function before the null pointer is called, which is why
    // the function must return void. The caller itself carries on.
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

static bool listed(const char* name, std::initializer_list<const char*> names)
{
    for (const char* n : names)
        if (std::strcmp(n, name) == 0)
            return true;
    return false;
}

// Keeps stream order and repeats; the order of names has no effect. With the same names, without
// returns exactly the calls dropped here.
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

// Drops the arguments, so a test can check the order of calls alone.
std::vector<std::string> names(const std::vector<Call>& stream)
{
    std::vector<std::string> result;
    for (const Call& c : stream)
        result.push_back(c.name);
    return result;
}

// Append one call; a no-op while recording is off.
template <typename... T>
static void record(const char* name, T... values)
{
    if (!recording)
        return;
    // Braces evaluate the pack from left to right, so arguments keep their order; a call with no
    // values gets an empty list.
    calls.push_back(Call{name, {arg(values)...}});
    // Runs after the append, so the hook finds the new call already in the list.
    if (onRecord)
        onRecord(calls.back());
}

// The number of values glLightfv and glMaterialfv read for a parameter.
static int valueCount(GLenum pname) { return pname == GL_SHININESS ? 1 : 4; }

static void recordVector(const char* name, GLenum target, GLenum pname, const GLfloat* values)
{
    if (!recording)
        return;
    Call c{name, {arg(E{target}), arg(E{pname})}};
    // Stores the floats rather than the pointer, so streams compare by value even if the caller
    // reuses its array. GL_SHININESS reads one float, since its array may hold no more;
    // GL_POSITION reads four, making six arguments in all.
    for (int i = 0; i < valueCount(pname); ++i)
        c.args.push_back(arg(values[i]));
    calls.push_back(std::move(c));
    if (onRecord)
        onRecord(calls.back());
}

}  // namespace glrec

using glrec::B;
using glrec::E;
using glrec::record;

extern "C" {

// GL
void glBegin(GLenum mode) { record("glBegin", E{mode}); }
void glEnd() { record("glEnd"); }
// GLdouble parameters are recorded as Double, so an expected call must pass doubles; a float of
// equal value would not match.
void glVertex2d(GLdouble x, GLdouble y) { record("glVertex2d", x, y); }
void glVertex3f(GLfloat x, GLfloat y, GLfloat z) { record("glVertex3f", x, y, z); }
void glColor3f(GLfloat r, GLfloat g, GLfloat b) { record("glColor3f", r, g, b); }
void glColor3d(GLdouble r, GLdouble g, GLdouble b) { record("glColor3d", r, g, b); }
void glTranslatef(GLfloat x, GLfloat y, GLfloat z) { record("glTranslatef", x, y, z); }
void glPushMatrix() { record("glPushMatrix"); }
void glPopMatrix() { record("glPopMatrix"); }
void glClear(GLbitfield mask) { record("glClear", B{mask}); }
void glClearColor(GLclampf r, GLclampf g, GLclampf b, GLclampf a) { record("glClearColor", r, g, b, a); }
void glMatrixMode(GLenum mode) { record("glMatrixMode", E{mode}); }
void glLoadIdentity() { record("glLoadIdentity"); }
void glEnable(GLenum cap) { record("glEnable", E{cap}); }
void glShadeModel(GLenum mode) { record("glShadeModel", E{mode}); }
void glFlush() { record("glFlush"); }
void glLightfv(GLenum light, GLenum pname, const GLfloat* params) { glrec::recordVector("glLightfv", light, pname, params); }
void glMaterialfv(GLenum face, GLenum pname, const GLfloat* params) { glrec::recordVector("glMaterialfv", face, pname, params); }

// GLU
void gluPerspective(GLdouble fovy, GLdouble aspect, GLdouble zNear, GLdouble zFar)
{
    record("gluPerspective", fovy, aspect, zNear, zFar);
}
void gluLookAt(GLdouble eyeX, GLdouble eyeY, GLdouble eyeZ, GLdouble centerX, GLdouble centerY,
               GLdouble centerZ, GLdouble upX, GLdouble upY, GLdouble upZ)
{
    record("gluLookAt", eyeX, eyeY, eyeZ, centerX, centerY, centerZ, upX, upY, upZ);
}

// GLUT
void glutInit(int* pargc, char** argv)
{
    glrec::initArgs.assign(argv, argv + *pargc);
    // Leaves argc and argv untouched, whereas the real glutInit removes the options it recognises.
    record("glutInit", *pargc);
}
void glutInitDisplayMode(unsigned int mode) { record("glutInitDisplayMode", B{mode}); }
void glutInitWindowSize(int width, int height) { record("glutInitWindowSize", width, height); }
void glutInitWindowPosition(int x, int y) { record("glutInitWindowPosition", x, y); }
int glutCreateWindow(const char* title)
{
    record("glutCreateWindow", title);
    // GLUT numbers windows from 1, so the program sees a valid id.
    return 1;
}
void glutMouseFunc(void (*callback)(int, int, int, int))
{
    glrec::callbacks.mouse = callback;
    record("glutMouseFunc", glrec::fn(callback));
}
void glutKeyboardFunc(void (*callback)(unsigned char, int, int))
{
    glrec::callbacks.keyboard = callback;
    record("glutKeyboardFunc", glrec::fn(callback));
}
void glutDisplayFunc(void (*callback)())
{
    glrec::callbacks.display = callback;
    record("glutDisplayFunc", glrec::fn(callback));
}
void glutIdleFunc(void (*callback)())
{
    // Null is stored as well, replacing the earlier callback, and runIdle then fails its
    // assertion.
    glrec::callbacks.idle = callback;
    record("glutIdleFunc", glrec::fn(callback));
}
// Returns at once, unlike the real loop, so the program's main can finish and the test can drive
// the callbacks itself.
void glutMainLoop() { record("glutMainLoop"); }
// No display follows by itself; a test has to run one.
void glutPostRedisplay() { record("glutPostRedisplay"); }
void glutSwapBuffers() { record("glutSwapBuffers"); }
void glutSolidSphere(GLdouble radius, GLint slices, GLint stacks)
{
    record("glutSolidSphere", radius, slices, stacks);
}

}  // extern "C"
