// Projection: object coordinates carried to clip and window coordinates by
// the current modelview, projection and viewport, in double precision, for
// the parts that must know where a vertex lands on the screen.
#pragma once

#include <glm/glm.hpp>

#include <cmath>

#include "web/layer/state.h"

constexpr double NEAREST_W = 1e-6;        // clip w at or below this: too near the eye to place in the window
constexpr double PIXEL_CENTRE = 0.5;      // from a pixel's corner, pixels
constexpr double SNAP_MARGIN = 1.0 / 16;  // the GL's sub-pixel snapping may move a vertex by this, pixels

// The model-view-projection matrix and the viewport's half size.
struct Projection {
    glm::dmat4 clip;           // projection x modelview
    glm::dvec2 halfViewport;   // pixels
};

// A point in window coordinates, pixels from the viewport's centre.
using WindowPoint = glm::dvec2;

inline Projection currentProjection()
{
    return {glm::dmat4(layer.draw.projection) * glm::dmat4(layer.modelview.back()), 0.5 * glm::dvec2(layer.viewport)};
}

inline WindowPoint toWindow(const Projection& p, const glm::dvec4& clip)
{
    return glm::dvec2(clip) / clip.w * p.halfViewport;
}

// Where a point of object coordinates lands, as toWindow of its clip point:
// only the rows of x, y and w, each summed as glm sums it, so that the point
// is the same to the last bit.
inline WindowPoint placeInWindow(const Projection& p, const glm::vec3& v)
{
    const glm::dmat4& m = p.clip;
    const double x = v.x, y = v.y, z = v.z;
    const glm::dvec2 xy = (glm::dvec2(m[0]) * x + glm::dvec2(m[1]) * y) + (glm::dvec2(m[2]) * z + glm::dvec2(m[3]));
    const double w = (m[0].w * x + m[1].w * y) + (m[2].w * z + m[3].w);
    return xy / w * p.halfViewport;
}

// Where a box in object coordinates (its lowest and highest corner) lies:
// beyond one of the planes -w <= x, y, z <= w of clip coordinates or clear of
// every pixel centre (by more than the snapping margin), so that it lights
// nothing; wholly before the eye; or partly so near it that the GL's
// clipping must decide.
enum class BoxPlace { LIGHTS_NOTHING, IN_FRONT, NEAR_EYE };

inline BoxPlace placeBox(const Projection& p, const glm::vec3& low, const glm::vec3& high)
{
    glm::bvec3 allBelow(true), allAbove(true);  // every corner beyond the plane -w or w of an axis
    bool nearEye = false;
    glm::dvec2 lowest(INFINITY), highest(-INFINITY);  // on the screen, pixels from the viewport's corner
    const int flat = (low.x == high.x) | (low.y == high.y) << 1 | (low.z == high.z) << 2;  // axes of no depth
    for (int corner = 0; corner < 8; ++corner) {
        if (corner & flat)
            continue;  // the same as a corner already placed
        const glm::dvec4 c = p.clip * glm::dvec4(glm::mix(low, high, glm::bvec3(corner & 1, corner & 2, corner & 4)), 1);
        nearEye = nearEye || !(c.w > NEAREST_W);
        lowest = glm::min(lowest, toWindow(p, c) + p.halfViewport);
        highest = glm::max(highest, toWindow(p, c) + p.halfViewport);
        allBelow = allBelow && glm::lessThan(glm::dvec3(c), glm::dvec3(-c.w));
        allAbove = allAbove && glm::greaterThan(glm::dvec3(c), glm::dvec3(c.w));
    }
    if (glm::any(allBelow || allAbove))
        return BoxPlace::LIGHTS_NOTHING;
    if (nearEye)
        return BoxPlace::NEAR_EYE;
    // The first and the last pixel centre the box reaches either way, on the screen.
    const glm::dvec2 first = glm::ceil(glm::max(lowest, 0.0) - PIXEL_CENTRE - SNAP_MARGIN);
    const glm::dvec2 last = glm::floor(glm::min(highest, 2.0 * p.halfViewport) - PIXEL_CENTRE + SNAP_MARGIN);
    return glm::all(glm::lessThanEqual(first, last)) ? BoxPlace::IN_FRONT : BoxPlace::LIGHTS_NOTHING;
}
