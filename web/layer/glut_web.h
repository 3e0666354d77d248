// What the web's GLUT adds to GLUT's own callbacks, for the page's Pause
// button and its status line; only the browser build has it.
#pragma once

// What a program tells the page of its view after each input, for the
// page's status line to say; the page formats it.
struct WebView {
    double distance;  // of the eye from the point it looks at, world units
    double speed;     // the eye's step along its orbit, radians a tick
    char axis;        // the world axis it orbits: 'x', 'y' or 'z'
    bool moving;      // whether the scene moves
};

extern "C" {

// Register the procedure run before each frame that a paused page draws to
// show input handed to the program (nullptr: none), as glutDisplayFunc
// registers the display callback.
void webPausedFrameFunc(void (*procedure)());

// Register the procedure that fills in the program's view, asked for once
// the program starts and after each input it is handed (nullptr: none).
void webViewFunc(void (*procedure)(WebView& view));

}  // extern "C"
