// The separate lines or triangles each primitive the programs begin is made
// of: GL_LINE_LOOP into lines, GL_TRIANGLE_FAN and GL_POLYGON into triangles
// about their first vertex. No other mode is drawn.
#pragma once

#include <GL/gl.h>

// Whether the layer draws primitives of this mode.
inline bool drawsMode(GLenum mode)
{
    return mode == GL_LINE_LOOP || mode == GL_TRIANGLE_FAN || mode == GL_POLYGON;
}

// Whether the mode's pieces are lines.
inline bool linePieces(GLenum mode)
{
    return mode == GL_LINE_LOOP;
}

// The pieces of a primitive of n vertices: visit(a, b, c, provoking) once per
// piece, with its vertices' indices (c unused for lines) and the index of the
// vertex whose colour flat shading gives it. Returns GL_LINES or GL_TRIANGLES.
template <typename Visit>
GLenum eachPiece(GLenum mode, int n, Visit visit)
{
    switch (mode) {
    case GL_LINE_LOOP:
        for (int i = 0; i + 1 < n; ++i)
            visit(i, i + 1, 0, i + 1);
        if (n > 1)
            visit(n - 1, 0, 0, 0);  // the closing line takes the first vertex's colour
        return GL_LINES;
    case GL_TRIANGLE_FAN:
        for (int i = 1; i + 1 < n; ++i)
            visit(0, i, i + 1, i + 1);
        return GL_TRIANGLES;
    default:  // GL_POLYGON: flat shading takes the first vertex's colour
        for (int i = 1; i + 1 < n; ++i)
            visit(0, i, i + 1, 0);
        return GL_TRIANGLES;
    }
}
