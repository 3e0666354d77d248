// Holding a real program at a chosen tick, for comparing its picture with
// another build's at the same tick: what the Linux holder (tests/web/hold.cpp,
// preloaded) and the Windows one (tests/windows/hold.cpp, linked in) share.
// Both stand between the program and GLUT's glutIdleFunc, glutKeyboardFunc,
// glutMouseFunc and glutSwapBuffers, and read the same variables:
//   VIEWER_HOLD_TICKS=N   let exactly N idle ticks through, then draw no more
//   VIEWER_HOLD_KEYS=S    hand each character of S to the keyboard callback
//                         before the first tick
//   VIEWER_HOLD_INPUT=L   hand the program the inputs of the list L, each at
//                         its tick, after VIEWER_HOLD_KEYS's keys: items
//                         parted by spaces, in the order of their ticks,
//                         each TICK:kCODE (the key of that decimal code),
//                         TICK:dB or TICK:uB (mouse button B pressed or
//                         released), e.g. "0:k106 12:d0 12:u0 30:k120"
// An input at tick T reaches the program after the frame of tick T and
// before tick T+1, as on the web page; inputs at the tick of the hold are
// handed, and show in no frame. A list that cannot be read ends the program
// with a message.
// Once the frame after tick N has been swapped they write one line on stderr:
//   viewer-hold: ticks N frames F idle-before-first-frame I
#pragma once

using IdleCallback = void (*)();
using KeyboardCallback = void (*)(unsigned char, int, int);
using MouseCallback = void (*)(int, int, int, int);

// The idle callback to hand GLUT for the program's own (nullptr for none).
IdleCallback heldIdleCallback(IdleCallback program);
// The program's keyboard callback, which the held keys go to.
void holdKeyboardCallback(KeyboardCallback program);
// The program's mouse callback, which the held buttons go to.
void holdMouseCallback(MouseCallback program);
// Whether a swap may show its frame: not once the program is held, when a
// frame the window system asks for (an expose or a reshape coming late) is
// drawn but not shown, so the frame after the last tick stays on the screen,
// though a program whose frames draw random stars would show new ones.
bool holdLetsFrameShow();
// A frame was shown.
void holdFrameShown();
