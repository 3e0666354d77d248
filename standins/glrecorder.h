// A recording stand-in for the GL, GLU and GLUT entry points the viewers call:
// every call is kept with its exact arguments, and the callbacks that main
// registers can be run as GLUT would run them.
#pragma once

#include <GL/gl.h>

#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

namespace glrec {

// One argument of a recorded call; floats and doubles compare bit for bit.
struct Arg {
    enum Kind : unsigned char { Int, Enum, Bits, Float, Double, Text, Function } kind;
    double number;     // the value, exact for every kind but Text
    std::string text = {};  // Text only
};

// A GLenum argument, printed by name.
struct E { GLenum value; };
// A bitfield argument (glClear's mask, GLUT's display mode), printed in hex.
struct B { unsigned int value; };

// A callback handed to GLUT, printed by the name given with nameFunction.
struct Fn { unsigned long long address; };
template <typename R, typename... A>
Fn fn(R (*f)(A...)) { return Fn{reinterpret_cast<unsigned long long>(f)}; }
void nameFunction(Fn f, const char* name);

struct Call {
    const char* name;
    std::vector<Arg> args;
};

// Build an expected call from C++ values: float is a float, double a double,
// int an int, E an enum, B a bit mask, a string a text.
Arg arg(int v);
Arg arg(float v);
Arg arg(double v);
Arg arg(E v);
Arg arg(B v);
Arg arg(Fn v);
Arg arg(const char* v);
Arg arg(const std::string& v);
template <typename... T>
Call call(const char* name, T... values) { return Call{name, {arg(values)...}}; }

bool operator==(const Arg& a, const Arg& b);
bool operator==(const Call& a, const Call& b);
std::string format(const Arg& a);
std::string format(const Call& c);  // e.g. glVertex3f(2f, 0f, 200f)
// How GoogleTest prints an argument or a call in a failure: as format does.
void PrintTo(const Arg& a, std::ostream* out);
void PrintTo(const Call& c, std::ostream* out);

// The calls recorded since the last reset or take.
extern std::vector<Call> calls;
// Whether calls are recorded at all (off: every entry point is a no-op).
extern bool recording;
// Called with each call as it is recorded, to look at program state at that
// moment (nullptr: nothing is called).
extern void (*onRecord)(const Call&);

// Forget every recorded call and captured callback.
void reset();
// Return the recorded calls and start a new record.
std::vector<Call> take();

// The callbacks the program registered, as GLUT holds them.
struct Callbacks {
    void (*display)() = nullptr;
    void (*idle)() = nullptr;
    void (*keyboard)(unsigned char, int, int) = nullptr;
    void (*mouse)(int, int, int, int) = nullptr;
};
extern Callbacks callbacks;

// Run a callback as GLUT would; a missing callback fails the test.
void runDisplay();
void runIdle();
void pressKey(unsigned char key, int x = 0, int y = 0);
void clickMouse(int button, int state, int x = 0, int y = 0);

// The argument vector glutInit saw.
extern std::vector<std::string> initArgs;

// Filters over a stream of calls.
std::vector<Call> only(const std::vector<Call>& stream, std::initializer_list<const char*> names);
std::vector<Call> without(const std::vector<Call>& stream, std::initializer_list<const char*> names);
int count(const std::vector<Call>& stream, const char* name);
std::vector<std::string> names(const std::vector<Call>& stream);

}  // namespace glrec
