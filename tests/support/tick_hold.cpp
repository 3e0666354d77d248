// The tick holder's own logic, for the Linux and the Windows holders alike:
// the program's ticks let through up to the limit, its keys handed first and
// its inputs at their ticks, and the report once the frame after the last
// tick is shown.
#include "tick_hold.h"

#include <GL/glut.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

constexpr std::chrono::milliseconds HELD_PAUSE{5};  // of a held idle call

// One input of VIEWER_HOLD_INPUT.
struct HeldInput {
    long tick;
    char kind;   // 'k' a key, 'd' a button pressed, 'u' released
    int value;   // the key's code or the button
};

// What the holder knows of the program and how far it has let it run.
struct HoldState {
    bool configured = false;
    bool holding = false;             // VIEWER_HOLD_TICKS was given
    long tickLimit = 0;               // ticks let through before the hold
    const char* keys = "";            // characters for the keyboard callback
    bool keysGiven = false;
    std::vector<HeldInput> inputs;    // VIEWER_HOLD_INPUT's, in their order
    std::size_t nextInput = 0;        // the first not yet handed
    long ticks = 0;                   // idle ticks let through so far
    long frames = 0;                  // buffer swaps so far
    long idleBeforeFirstFrame = 0;    // idle calls that came before any swap
    bool reported = false;
    IdleCallback programIdle = nullptr;
    KeyboardCallback programKeyboard = nullptr;
    MouseCallback programMouse = nullptr;
};

HoldState hold;

[[noreturn]] void refuseInputs(const char* list, const char* where)
{
    std::fprintf(stderr, "viewer-hold: VIEWER_HOLD_INPUT cannot be read at \"%s\" of \"%s\"\n", where, list);
    std::exit(2);
}

// VIEWER_HOLD_INPUT's items: TICK:kCODE, TICK:dB or TICK:uB, parted by
// spaces, their ticks in order.
std::vector<HeldInput> readInputs(const char* list)
{
    std::vector<HeldInput> inputs;
    const char* at = list;
    while (*at != '\0') {
        if (*at == ' ') {
            ++at;
            continue;
        }
        char* end = nullptr;
        const long tick = std::strtol(at, &end, 10);
        if (end == at || *end != ':' || tick < 0 || (!inputs.empty() && tick < inputs.back().tick))
            refuseInputs(list, at);
        const char kind = end[1];
        const char* number = end + 2;
        const long value = std::strtol(number, &end, 10);
        if ((kind != 'k' && kind != 'd' && kind != 'u') || end == number || (*end != ' ' && *end != '\0')
            || value < 0 || value > (kind == 'k' ? 255 : 9))
            refuseInputs(list, at);
        inputs.push_back({tick, kind, int(value)});
        at = end;
    }
    return inputs;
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
    if (const char* inputs = std::getenv("VIEWER_HOLD_INPUT"))
        hold.inputs = readInputs(inputs);
}

void giveKeys()
{
    hold.keysGiven = true;
    if (hold.programKeyboard == nullptr)
        return;
    for (const char* key = hold.keys; *key != '\0'; ++key)
        hold.programKeyboard(static_cast<unsigned char>(*key), 0, 0);
}

// The inputs at the tick reached, before the next tick.
void giveInputs()
{
    for (; hold.nextInput < hold.inputs.size() && hold.inputs[hold.nextInput].tick <= hold.ticks; ++hold.nextInput) {
        const HeldInput& input = hold.inputs[hold.nextInput];
        if (input.kind == 'k' && hold.programKeyboard != nullptr)
            hold.programKeyboard(static_cast<unsigned char>(input.value), 0, 0);
        else if (input.kind != 'k' && hold.programMouse != nullptr)
            hold.programMouse(input.value, input.kind == 'd' ? GLUT_DOWN : GLUT_UP, 0, 0);
    }
}

// Stands in for the program's idle callback: keys first, then at each tick
// its inputs and the program's tick, up to the limit; then short sleeps in
// place of ticks.
void heldIdle()
{
    if (hold.frames == 0)
        ++hold.idleBeforeFirstFrame;
    if (!hold.keysGiven)
        giveKeys();
    giveInputs();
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

void holdMouseCallback(MouseCallback program)
{
    configure();
    hold.programMouse = program;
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
