// A no-op stand-in for the GL, GLU and GLUT entry points the viewers call:
// each one returns at once, so a benchmark measures only the viewers' own work.
#include "gl_entry_points.h"

#pragma GCC diagnostic ignored "-Wunused-parameter"

#define NOOP_PLAIN(part, name, parameters, recorded) void name parameters {}
// The main loop returns at once, so start-up can run to its end; a window id
// is never read, so every entry point with a result returns its zero.
#define NOOP_SPECIAL(part, type, name, parameters) type name parameters { return type(); }

extern "C" {
VIEWER_GL_ENTRY_POINTS(NOOP_PLAIN, NOOP_SPECIAL)
}
