// Holds a Windows program at a chosen tick, for comparison with the Linux
// program held by tests/web/hold.cpp: linked into a test build of the program
// alone (the linker's --wrap puts it between the program and freeglut's
// glutIdleFunc, glutKeyboardFunc and glutSwapBuffers), it reads the same
// variables and writes the same report on stderr:
//   VIEWER_HOLD_TICKS=N   let exactly N idle ticks through, then draw no more
//   VIEWER_HOLD_KEYS=S    hand each character of S to the keyboard callback
//                         before the first tick
//   viewer-hold: ticks N frames F idle-before-first-frame I
#include <GL/glut.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr DWORD HELD_SLEEP_MS = 5;  // pause of a held idle call, milliseconds

using IdleCallback = void (*)();
using KeyboardCallback = void (*)(unsigned char, int, int);

// What the holder knows of the program and how far it has let it run.
struct HoldState {
    bool configured = false;
    bool holding = false;             // VIEWER_HOLD_TICKS was given
    long tickLimit = 0;               // ticks let through before the hold
    const char* keys = "";            // characters for the keyboard callback
    bool keysGiven = false;
    long ticks = 0;                   // idle ticks let through so far
    long frames = 0;                  // buffer swaps so far
    long idleBeforeFirstFrame = 0;    // idle calls that came before any swap
    bool reported = false;
    IdleCallback programIdle = nullptr;
    KeyboardCallback programKeyboard = nullptr;
};

HoldState hold;

void configure()
{
    if (hold.configured)
        return;
    hold.configured = true;
    if (const char* ticks = std::getenv("VIEWER_HOLD_TICKS")) {
        hold.holding = true;
        hold.tickLimit = std::strtol(ticks, nullptr, 10);
    }
    if (const char* keys = std::getenv("VIEWER_HOLD_KEYS"))
        hold.keys = keys;
}

void giveKeys()
{
    hold.keysGiven = true;
    if (hold.programKeyboard == nullptr)
        return;
    for (const char* key = hold.keys; *key != '\0'; ++key)
        hold.programKeyboard(static_cast<unsigned char>(*key), 0, 0);
}

// Stands in for the program's idle callback: keys first, then the program's
// ticks up to the limit, then short sleeps in place of ticks.
void heldIdle()
{
    if (hold.frames == 0)
        ++hold.idleBeforeFirstFrame;
    if (!hold.keysGiven)
        giveKeys();
    if (hold.holding && hold.ticks >= hold.tickLimit) {
        Sleep(HELD_SLEEP_MS);
        return;
    }
    ++hold.ticks;
    hold.programIdle();
}

void reportIfHeld()
{
    if (!hold.holding || hold.reported || hold.ticks < hold.tickLimit)
        return;
    hold.reported = true;
    std::fprintf(stderr, "viewer-hold: ticks %ld frames %ld idle-before-first-frame %ld\n",
                 hold.ticks, hold.frames, hold.idleBeforeFirstFrame);
    std::fflush(stderr);
}

}  // namespace

extern "C" {

// freeglut's own procedures, as the linker's --wrap names them.
void __real_glutIdleFunc(IdleCallback callback);
void __real_glutKeyboardFunc(KeyboardCallback callback);
void __real_glutSwapBuffers();

void __wrap_glutIdleFunc(IdleCallback callback)
{
    configure();
    hold.programIdle = callback;
    __real_glutIdleFunc(callback != nullptr ? heldIdle : nullptr);
}

void __wrap_glutKeyboardFunc(KeyboardCallback callback)
{
    configure();
    hold.programKeyboard = callback;
    __real_glutKeyboardFunc(callback);
}

// Once held, a frame the window system asks for is drawn but not shown, as
// in the Linux holder.
void __wrap_glutSwapBuffers()
{
    configure();
    if (hold.reported)
        return;
    __real_glutSwapBuffers();
    ++hold.frames;
    reportIfHeld();
}

}  // extern "C"
