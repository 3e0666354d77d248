// Culling: the triangles of a kept mesh's drawing that may light a pixel,
// found before the draw, so that the rasteriser takes only those. A triangle
// of a sphere far off covers no pixel centre, yet costs SwiftShader as much
// as one that does.
#pragma once

#include <GL/gl.h>
#include <glm/glm.hpp>

#include <span>

#include "web/layer/lighting.h"

// Write from `kept` on, in their order, the corners of the triangles that may
// light a pixel centre of the viewport (its size in pixels) under the clip
// matrix (projection x modelview), the triangles' front faces counter-
// clockwise; `kept` has room for all the corners. Returns the end of those
// written. Left out is a triangle wholly before the eye whose box on the
// screen holds no pixel centre, or which turns its back to the eye by more
// than the GL's snapping of its vertices could undo; kept is any triangle
// with a corner near or behind the eye, for the GL's clipping to decide.
GLuint* keepLitTriangles(const glm::mat4& clip, glm::vec2 viewport, std::span<const Vertex> vertices,
                         std::span<const GLuint> corners, GLuint* kept);
