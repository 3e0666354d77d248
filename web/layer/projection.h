// Projection: object coordinates carried to clip and window coordinates by
// the current modelview, projection and viewport, in double precision, for
// the parts that must know where a vertex lands on the screen.
#pragma once

#include <glm/glm.hpp>

#include "web/layer/state.h"

constexpr double NEAREST_W = 1e-6;  // clip w at or below this: too near the eye to place in the window

// The model-view-projection matrix and the viewport's half size.
struct Projection {
    glm::dmat4 clip;               // projection x modelview
    double halfWidth, halfHeight;  // pixels
};

// A point in window coordinates, pixels from the viewport's centre.
struct WindowPoint {
    double x, y;
};

inline Projection currentProjection()
{
    return {glm::dmat4(layer.draw.projection) * glm::dmat4(layer.modelview.back()), 0.5 * layer.viewportWidth,
            0.5 * layer.viewportHeight};
}

inline WindowPoint toWindow(const Projection& p, const glm::dvec4& clip)
{
    return {clip.x / clip.w * p.halfWidth, clip.y / clip.w * p.halfHeight};
}

// Whether a box in object coordinates (its lowest and highest corner) lies
// wholly outside the view volume: its eight corners beyond one of the planes
// -w <= x, y, z <= w in clip coordinates.
inline bool boxOutsideView(const Projection& p, const glm::vec3& low, const glm::vec3& high)
{
    int beyond[6] = {};
    for (int corner = 0; corner < 8; ++corner) {
        const glm::dvec4 c = p.clip * glm::dvec4(glm::mix(low, high, glm::bvec3(corner & 1, corner & 2, corner & 4)), 1);
        for (int axis = 0; axis < 3; ++axis) {
            beyond[2 * axis] += c[axis] < -c.w;
            beyond[2 * axis + 1] += c[axis] > c.w;
        }
    }
    for (int plane : beyond)
        if (plane == 8)
            return true;
    return false;
}
