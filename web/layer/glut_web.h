// What the web's GLUT adds to GLUT's own callbacks, for the page's Pause
// button; only the browser build has it.
#pragma once

extern "C" {

// Register the procedure run before each frame that a paused page draws to
// show input handed to the program (nullptr: none), as glutDisplayFunc
// registers the display callback.
void webPausedFrameFunc(void (*procedure)());

}  // extern "C"
