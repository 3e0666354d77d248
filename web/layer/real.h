// Both sides of every entry point the web layer takes over, declared from the
// one list (entry_points.h): the layer's __wrap_NAME, which the linker puts
// in the program's calls, and, where the layer hands calls on, __real_NAME,
// the emulation's or GLUT's own (forwarded in JavaScript, made from the list).
#pragma once

#include <GL/glut.h>

#include "web/layer/entry_points.h"

#define WEB_LAYER_DECLARE_TAKEN(result, name, parameters) result __wrap_##name parameters;
#define WEB_LAYER_DECLARE_PASSED(result, name, parameters, arguments) \
    result __wrap_##name parameters;                                  \
    result __real_##name parameters;

extern "C" {
WEB_LAYER_ENTRY_POINTS(WEB_LAYER_DECLARE_TAKEN, WEB_LAYER_DECLARE_PASSED)
}

#undef WEB_LAYER_DECLARE_TAKEN
#undef WEB_LAYER_DECLARE_PASSED
