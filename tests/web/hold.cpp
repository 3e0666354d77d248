// Holds a real native program at a chosen tick, for comparison with its web
// page: preloaded (LD_PRELOAD), it stands between the program and GLUT's
// glutIdleFunc, glutKeyboardFunc and glutSwapBuffers.
//   VIEWER_HOLD_TICKS=N   let exactly N idle ticks through, then draw no more
//   VIEWER_HOLD_KEYS=S    hand each character of S to the keyboard callback
//                         before the first tick
// Once the frame after tick N has been swapped it writes one line on stderr:
//   viewer-hold: ticks N frames F idle-before-first-frame I
#include <GL/glut.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

constexpr long HELD_SLEEP_NS = 5000000;  // pause of a held idle call, nanoseconds

using IdleCallback = void (*)();
using KeyboardCallback = void (*)(unsigned char, int, int);

// What the library knows of the program and how far it has let it run.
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

// The real GLUT procedure of that name, looked up past this library.
template <typename Procedure>
Procedure realProcedure(const char* name)
{
    void* found = dlsym(RTLD_NEXT, name);
    if (found == nullptr) {
        std::fprintf(stderr, "viewer-hold: no %s in the libraries loaded after this one\n", name);
        std::abort();
    }
    return reinterpret_cast<Procedure>(found);
}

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
        const timespec pause = {0, HELD_SLEEP_NS};
        nanosleep(&pause, nullptr);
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

void glutIdleFunc(IdleCallback callback)
{
    configure();
    static const auto real = realProcedure<void (*)(IdleCallback)>("glutIdleFunc");
    hold.programIdle = callback;
    real(callback != nullptr ? heldIdle : nullptr);
}

void glutKeyboardFunc(KeyboardCallback callback)
{
    configure();
    static const auto real = realProcedure<void (*)(KeyboardCallback)>("glutKeyboardFunc");
    hold.programKeyboard = callback;
    real(callback);
}

// Once held, a frame the window system asks for (an expose or a reshape
// coming late) is drawn but not shown: the frame after the last tick stays on
// the screen, though a program whose frames draw random stars would show new
// ones.
void glutSwapBuffers()
{
    configure();
    static const auto real = realProcedure<void (*)()>("glutSwapBuffers");
    if (hold.reported)
        return;
    real();
    ++hold.frames;
    reportIfHeld();
}

}  // extern "C"
