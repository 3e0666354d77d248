// What the parts of the web layer share: the vertex record they hand to the
// GL emulation, the draw of one batch of vertices, and the hooks by which the
// pacing loop reaches the program's callbacks.
#pragma once

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <cstddef>

// One vertex as the emulation takes it fastest: position, normal and colour
// interleaved in one record.
struct LayerVertex {
    GLfloat x, y, z;         // object coordinates
    GLfloat nx, ny, nz;      // normal, as the program last set it
    GLfloat r, g, b, a;      // colour, 0 to 1
};

// The emulation's own entry points, reached past the wraps.
extern "C" {
void __real_glEnable(GLenum cap);
void __real_glDisable(GLenum cap);
void __real_glMaterialfv(GLenum face, GLenum pname, const GLfloat* params);
void __real_glColor4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a);
}

// Hand the vertices to the GL in one call, as a primitive of a mode the
// emulation draws natively (points, lines, line loops and strips, triangles,
// triangle strips and fans).
void drawVertexArray(GLenum mode, const LayerVertex* vertices, std::size_t count);

// Before a lit draw: with colour material on, make the colour the material's
// ambient and diffuse reflectance, front and back.
void applyColourMaterial(const GLfloat colour[4]);

// The colour the program set last, which a solid sphere is drawn in.
const GLfloat* currentColour();
