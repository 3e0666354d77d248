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

#include "web/layer/real.h"

// Add lines or triangles (kind GL_LINES or GL_TRIANGLES)
// to the batch, placed by the current matrices: indices[k] names a vertex of
// `vertices` (nullptr: the vertices in order). With `colour`, every vertex
// takes that colour instead of its own.
void batchDraw(GLenum kind, const LayerVertex* vertices, std::size_t count, const unsigned* indices,
               std::size_t indexCount, const GLfloat* colour);
// Hand the batch to the GL: before anything that changes how later drawing
// comes out, and at the end of each frame.
void flushBatch();

// Where a vertex lies against the eye: before it, behind it (clip w at most
// 0, where the GL draws nothing), or so near it that the GL's clipping must
// decide (clip w up to NEAREST_DEPTH).
enum class Side { FRONT, NEAR, BEHIND };

// A vertex in window coordinates, pixels, where it lies before the eye.
struct WindowPoint {
    double x, y;
    Side side;
};

// The map from object to window coordinates under a modelview, a projection
// and a viewport.
struct WindowMap {
    double clip[16];                   // projection x modelview, column-major
    double centreX, centreY;           // the viewport's centre, pixels
    double halfWidth, halfHeight;      // half its size, pixels
};

WindowMap windowMap(const GLfloat modelview[16], const GLfloat projection[16], const GLint viewport[4]);
// The map under the GL's current matrices and viewport.
WindowMap currentWindowMap();

constexpr double NEAREST_DEPTH = 1e-6;  // clip w at or below this: too near the eye to place in the window

// The side of the eye a clip w lies on.
inline Side sideOf(double w)
{
    return w > NEAREST_DEPTH ? Side::FRONT : w > 0 ? Side::NEAR : Side::BEHIND;
}

// One vertex's window coordinates.
inline WindowPoint placeInWindow(const WindowMap& map, const LayerVertex& v)
{
    const double* m = map.clip;
    const double w = m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15];
    const Side side = sideOf(w);
    if (side != Side::FRONT)
        return {0, 0, side};
    const double x = m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12];
    const double y = m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13];
    const double inverse = 1 / w;
    return {map.centreX + x * inverse * map.halfWidth, map.centreY + y * inverse * map.halfHeight, Side::FRONT};
}

// FRONT if every vertex lies before the eye, BEHIND if every one lies behind
// it, else NEAR.
Side sideOfAll(const WindowMap& map, const LayerVertex* vertices, std::size_t count);
// Whether a box in object coordinates (its lowest and highest corner) may
// cover the centre of a pixel of the viewport: false only if it lies wholly
// behind the eye, or before it and clear of every centre of the viewport.
bool boxMayCoverPixel(const WindowMap& map, const GLfloat low[3], const GLfloat high[3]);
// The vertices' window coordinates.
void windowPoints(const LayerVertex* vertices, std::size_t count, const WindowMap& map, std::vector<WindowPoint>& out);
// Whether the triangle may cover a pixel's centre; false only if it cannot:
// it lies behind the eye, or before it and clear of every centre.
bool mayCoverPixel(const WindowPoint& a, const WindowPoint& b, const WindowPoint& c);

// Lines (pairs of `ends`, indices of `vertices`) as quads `width` pixels
// across, two triangles each, in object coordinates; false if the map has no
// inverse, and the lines must be drawn as they are.
bool widenLines(const WindowMap& map, double width, const LayerVertex* vertices, const unsigned* ends,
                std::size_t endCount, std::vector<LayerVertex>& triangles);

// How many canvas pixels stand for one pixel of the program's window; the
// canvas is fitted to the page first (at the start of each frame).
double canvasScale();
void fitCanvas();
// The viewport the batch places vertices by changed: it reads it again.
void viewportChanged();

// The matrix that carries normals as the modelview `m` (column-major) carries
// points: the inverse transpose of its upper 3x3, times the absolute value of
// its determinant (lighting normalises), column-major.
void normalMatrix(const GLfloat m[16], GLfloat n[9]);

// Whether lighting and colour material are on.
bool lightingOn();
bool colourMaterialOn();
// With colour material on, make the colour the material's ambient and
// diffuse reflectance, front and back.
void applyColourMaterial(const GLfloat colour[4]);
// The colour the program set last.
const GLfloat* currentColour();
