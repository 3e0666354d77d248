// The tick holder's own logic, for the Linux and the Windows holders alike:
// the program's ticks let through up to the limit, its keys handed first, and
// the report once the frame after the last tick is shown.
#include "tick_hold.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

constexpr std::chrono::milliseconds HELD_PAUSE{5};  // of a held idle call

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
        std::this_thread::sleep_for(HELD_PAUSE);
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

IdleCallback heldIdleCallback(IdleCallback program)
{
    configure();
    hold.programIdle = program;
    return program != nullptr ? heldIdle : nullptr;
}

void holdKeyboardCallback(KeyboardCallback program)
{
    configure();
    hold.programKeyboard = program;
}

bool holdLetsFrameShow()
{
    configure();
    return !hold.reported;
}

void holdFrameShown()
{
    ++hold.frames;
    reportIfHeld();
}
