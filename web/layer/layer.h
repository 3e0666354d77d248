// What the parts of the web layer share: the vertex record the program's
// drawing is collected in, the batch that hands it to the GL emulation in few
// large calls, and the state the layer keeps for the emulation.
#pragma once

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <cstddef>
#include <vector>

// One vertex as the program gave it: object coordinates, the normal and the
// colour current when it was given.
struct LayerVertex {
    GLfloat x, y, z;     // object coordinates
    GLfloat nx, ny, nz;  // normal
    GLfloat r, g, b, a;  // colour, 0 to 1
};

// The emulation's and GLUT's own entry points, reached past the wraps
// (defined in real.js).
extern "C" {
void __real_glEnable(GLenum cap);
void __real_glColor4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a);
void __real_glDisable(GLenum cap);
void __real_glMaterialfv(GLenum face, GLenum pname, const GLfloat* params);
void __real_glLightfv(GLenum light, GLenum pname, const GLfloat* params);
void __real_glClear(GLbitfield mask);
void __real_glViewport(GLint x, GLint y, GLsizei width, GLsizei height);
void __real_glutSwapBuffers();
}

// Add points, lines or triangles (kind GL_POINTS, GL_LINES or GL_TRIANGLES)
// to the batch, placed by the current matrices: indices[k] names a vertex of
// `vertices` (nullptr: the vertices in order). With `colour`, every vertex
// takes that colour instead of its own.
void batchDraw(GLenum kind, const LayerVertex* vertices, std::size_t count, const unsigned* indices,
               std::size_t indexCount, const GLfloat* colour);
// Hand the batch to the GL: before anything that changes how later drawing
// comes out, and at the end of each frame.
void flushBatch();

// A vertex in window coordinates, pixels; `front` false where it lies at or
// behind the eye, so that the GL clips what it belongs to.
struct WindowPoint {
    double x, y;
    bool front;
};

// The vertices' window coordinates under the matrices and viewport.
void windowPoints(const LayerVertex* vertices, std::size_t count, const GLfloat modelview[16],
                  const GLfloat projection[16], const GLint viewport[4], std::vector<WindowPoint>& out);
// Whether the triangle may cover a pixel's centre; false only if it cannot.
bool mayCoverPixel(const WindowPoint& a, const WindowPoint& b, const WindowPoint& c);
// The vertices' window coordinates under the GL's current matrices and viewport.
void currentWindowPoints(const LayerVertex* vertices, std::size_t count, std::vector<WindowPoint>& out);
// The vertices of a convex polygon's outline (in window coordinates, in
// order) that draw it to within a small fraction of a pixel.
void thinOutline(const std::vector<WindowPoint>& points, std::vector<unsigned>& kept);

// Whether lighting and colour material are on.
bool lightingOn();
bool colourMaterialOn();
// With colour material on, make the colour the material's ambient and
// diffuse reflectance, front and back.
void applyColourMaterial(const GLfloat colour[4]);
// The colour the program set last.
const GLfloat* currentColour();
