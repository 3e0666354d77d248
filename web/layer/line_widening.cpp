// WebGL draws lines one pixel wide; a line of one window pixel must cover as
// many canvas pixels as the window's pixel does. Each line becomes a quad,
// its ends moved along the minor axis as the GL moves the pixels of a wide
// line, by half the width either way. The corners are found in clip
// coordinates, where the offset is a fixed share of the viewport at any
// depth, and carried back to object coordinates by the inverse of the clip
// matrix, so that they go to the batch like any triangle.
#include "web/layer/line_widening.h"

#include <cmath>

// The vertex `from` placed at a clip point instead.
static Corner atClipPoint(const glm::dmat4& inverse, const Corner& from, const glm::dvec4& clip)
{
    const glm::dvec4 object = inverse * clip;
    Corner v = from;
    v.position = glm::vec3(glm::dvec3(object) / object.w);
    return v;
}

// End `a` of a line moved along it to the near plane (z = -w); b lies beyond the plane.
static glm::dvec4 toNearPlane(const glm::dvec4& a, const glm::dvec4& b)
{
    const double da = a.z + a.w, db = b.z + b.w;
    return a + da / (da - db) * (b - a);
}

bool widenLines(const Projection& p, double width, const Corner* vertices, const GLuint* ends, std::size_t endCount,
                std::vector<Corner>& triangles)
{
    if (glm::determinant(p.clip) == 0)
        return false;
    const glm::dmat4 inverse = glm::inverse(p.clip);
    triangles.clear();
    for (std::size_t k = 0; k + 1 < endCount; k += 2) {
        const Corner& va = vertices[ends[k]];
        const Corner& vb = vertices[ends[k + 1]];
        glm::dvec4 a = p.clip * glm::dvec4(va.position, 1), b = p.clip * glm::dvec4(vb.position, 1);
        const bool aInside = a.z + a.w >= 0, bInside = b.z + b.w >= 0;  // beyond the near plane
        if (!aInside && !bInside)
            continue;  // wholly nearer than the near plane: the GL draws none of it
        if (!aInside)
            a = toNearPlane(a, b);
        if (!bInside)
            b = toNearPlane(b, a);
        if (!(a.w > 0) || !(b.w > 0))
            continue;
        // Pixels the line runs along x and y; it is widened across the longer.
        const glm::dvec2 along = toWindow(p, b) - toWindow(p, a);
        if (along == glm::dvec2(0))
            continue;  // no length: the GL draws nothing
        const bool alongX = std::fabs(along.x) >= std::fabs(along.y);
        const glm::dvec2 half = width / 2 / p.halfViewport;
        const glm::dvec4 offset(alongX ? 0 : half.x, alongX ? half.y : 0, 0, 0);
        const Corner q[4] = {atClipPoint(inverse, va, a - offset * a.w), atClipPoint(inverse, va, a + offset * a.w),
                             atClipPoint(inverse, vb, b + offset * b.w), atClipPoint(inverse, vb, b - offset * b.w)};
        triangles.insert(triangles.end(), {q[0], q[1], q[2], q[0], q[2], q[3]});
    }
    return true;
}
