// Holds a real native program at a chosen tick, for comparison with its web
// page: preloaded (LD_PRELOAD), it stands between the program and GLUT's
// glutIdleFunc, glutKeyboardFunc, glutMouseFunc and glutSwapBuffers
// (tests/support/tick_hold.h says what it reads and reports).
#include <GL/glut.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

#include "tick_hold.h"

namespace {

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

}  // namespace

extern "C" {

void glutIdleFunc(IdleCallback callback)
{
    static const auto real = realProcedure<void (*)(IdleCallback)>("glutIdleFunc");
    real(heldIdleCallback(callback));
}

void glutKeyboardFunc(KeyboardCallback callback)
{
    static const auto real = realProcedure<void (*)(KeyboardCallback)>("glutKeyboardFunc");
    holdKeyboardCallback(callback);
    real(callback);
}

void glutMouseFunc(MouseCallback callback)
{
    static const auto real = realProcedure<void (*)(MouseCallback)>("glutMouseFunc");
    holdMouseCallback(callback);
    real(callback);
}

void glutSwapBuffers()
{
    static const auto real = realProcedure<void (*)()>("glutSwapBuffers");
    if (!holdLetsFrameShow())
        return;
    real();
    holdFrameShown();
}

}  // extern "C"
