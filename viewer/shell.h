// The application shell: start-up, window, callback wiring and the mouse rule
// that switches the scene's motion on and off.
#pragma once

#include "viewer/program.h"
#include "viewer/state.h"

extern SceneProcedures viewerScene;  // the running program's scene

// Start the program: GLUT, window, callbacks, set-up, then the main loop;
// or, asked for --help or --version, print the answer and return at once: 0,
// or 1 if the answer could not be written.
int runViewer(int argc, char** argv, const ViewerProgram& program);
// GLUT mouse callback: left press moves the scene, middle or right press stops it.
void onMouse(int button, int state, int x, int y);
