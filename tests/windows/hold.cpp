// Holds a Windows program at a chosen tick, for comparison with the Linux
// program held by tests/web/hold.cpp: linked into a test build of the program
// alone, the linker's --wrap puts it between the program and freeglut's
// glutIdleFunc, glutKeyboardFunc, glutMouseFunc and glutSwapBuffers
// (tests/support/tick_hold.h says what it reads and reports).
#include <GL/glut.h>

#include "tick_hold.h"

extern "C" {

// freeglut's own procedures, as the linker's --wrap names them.
void __real_glutIdleFunc(IdleCallback callback);
void __real_glutKeyboardFunc(KeyboardCallback callback);
void __real_glutMouseFunc(MouseCallback callback);
void __real_glutSwapBuffers();

void __wrap_glutIdleFunc(IdleCallback callback)
{
    __real_glutIdleFunc(heldIdleCallback(callback));
}

void __wrap_glutKeyboardFunc(KeyboardCallback callback)
{
    holdKeyboardCallback(callback);
    __real_glutKeyboardFunc(callback);
}

void __wrap_glutMouseFunc(MouseCallback callback)
{
    holdMouseCallback(callback);
    __real_glutMouseFunc(callback);
}

void __wrap_glutSwapBuffers()
{
    if (!holdLetsFrameShow())
        return;
    __real_glutSwapBuffers();
    holdFrameShown();
}

}  // extern "C"
