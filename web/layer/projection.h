// Projection: object coordinates carried to clip and window coordinates by
// the current modelview, projection and viewport, in double precision, for
// the parts that must know where a vertex lands on the screen.
#pragma once

#include <glm/glm.hpp>

constexpr double NEAREST_W = 1e-6;  // clip w at or below this: too near the eye to place in the window, world units

// The model-view-projection matrix and the viewport's half size.
struct Projection {
    glm::dmat4 clip;          // projection x modelview
    double halfWidth, halfHeight;  // pixels
};

// Under the current matrices and viewport.
Projection currentProjection();

// A point in window coordinates, pixels from the viewport's centre.
struct WindowPoint {
    double x, y;
};

inline WindowPoint toWindow(const Projection& p, const glm::dvec4& clip)
{
    return {clip.x / clip.w * p.halfWidth, clip.y / clip.w * p.halfHeight};
}

// Whether a box in object coordinates (its lowest and highest corner) lies
// wholly outside the view volume, beyond one of its planes.
bool boxOutsideView(const Projection& p, const glm::vec3& low, const glm::vec3& high);
