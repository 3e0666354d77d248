// The program's input on the web: keys and mouse buttons from the canvas and
// the page's controls, the Pause button, and the input of a link replayed,
// each handed to the callbacks the program gave GLUT at the tick it comes at.
#pragma once

constexpr char CANVAS[] = "#canvas";  // the page's canvas, as html5.h finds it

// What an input is, as the page records and replays it (page_glue.js and
// web/record.js use the same numbers).
enum class InputKind : int { Key = 0, ButtonDown = 1, ButtonUp = 2, Pause = 3 };

// The page's pause, which the GL state knows nothing of.
struct PageState {
    bool paused = false;  // by the page's Pause button, or for a reader who asks for reduced motion
};

extern PageState page;

// Listen on the canvas and the window, once the canvas's GL context exists.
void listenOnCanvas();
// Read the input to replay from the page (?keys= and the link's), before the
// first tick; `pause`: pause the page once the replay is over, for a reader
// who asks for reduced motion.
void readReplay(bool pause);
// Tell the page the program's view, by the procedure the shell registers.
void publishView();
// The tick the replay reaches (0 for none).
int replayReach();
// Whether the replay still has input to hand at or after this tick, or
// ticks to run before it (the page's own input waits till then).
bool replaying(int tick);
// Hand the program the next input that comes at this tick: the replay's,
// then what the page took since the last animation frame, then a held key's
// repeat; false once there is none. `wantsFrame` is set for a key or a
// button pressed, which a paused page shows in a frame of its own.
bool handNextInput(int tick, bool& wantsFrame);
