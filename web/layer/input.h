// The program's input on the web: keys and mouse buttons from the canvas,
// the page's control buttons and the page's query, handed to the callbacks
// the program gave GLUT.
#pragma once

constexpr char CANVAS[] = "#canvas";  // the page's canvas, as html5.h finds it

// The page's pause, which the GL state knows nothing of.
struct PageState {
    bool paused = false;       // by the page's Pause button
    bool frameWanted = false;  // a frame while paused, for input handed to the program
};

extern PageState page;

// Listen on the canvas, once its GL context exists.
void listenOnCanvas();
// The characters of ?keys=STRING that fit in a byte, each as a key press,
// before the first tick.
void handQueryKeys();
