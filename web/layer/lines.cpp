// Lines as wide as they look in the program's own window. Where the canvas
// has more pixels than the window (a screen of 2 or 3 device pixels to each
// of the page's), a line of one window pixel must cover as many canvas
// pixels, and WebGL draws lines one pixel wide: each line becomes a quad of
// two triangles, its ends moved along the minor axis as the GL moves the
// pixels of a wide line, by half the width either way. The quad's corners are
// found in clip coordinates, where the offset is a fixed share of the
// viewport at any depth, and carried back to object coordinates by the
// inverse of the clip matrix, so that they go to the batch like any triangle.
#include "web/layer/layer.h"

#include <cmath>

// The inverse of a column-major 4x4 matrix by its cofactors; false if it has none.
static bool invert(const double m[16], double out[16])
{
    double inv[16];
    inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14]
           + m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
    inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] - m[8] * m[7] * m[14]
           - m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
    inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13]
           + m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
    inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] - m[8] * m[6] * m[13]
            - m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
    inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] - m[9] * m[3] * m[14]
           - m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
    inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14]
           + m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
    inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13]
           - m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
    inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13]
            + m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
    inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14]
           + m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
    inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14]
           - m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
    inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13]
            + m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
    inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13]
            - m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
    inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10]
           - m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
    inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10]
           + m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
    inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9]
            - m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
    inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9]
            + m[8] * m[1] * m[6] - m[8] * m[2] * m[5];
    const double det = m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
    if (det == 0)
        return false;
    for (int k = 0; k < 16; ++k)
        out[k] = inv[k] / det;
    return true;
}

// A point in clip coordinates.
struct ClipPoint {
    double x, y, z, w;
};

static ClipPoint toClip(const double m[16], const LayerVertex& v)
{
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12], m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13],
            m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14], m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15]};
}

// The vertex `from` placed at a clip point instead, by the inverse clip matrix.
static LayerVertex atClipPoint(const double inverse[16], const LayerVertex& from, const ClipPoint& c)
{
    const double* m = inverse;
    const double h = m[3] * c.x + m[7] * c.y + m[11] * c.z + m[15] * c.w;
    LayerVertex v = from;
    v.x = GLfloat((m[0] * c.x + m[4] * c.y + m[8] * c.z + m[12] * c.w) / h);
    v.y = GLfloat((m[1] * c.x + m[5] * c.y + m[9] * c.z + m[13] * c.w) / h);
    v.z = GLfloat((m[2] * c.x + m[6] * c.y + m[10] * c.z + m[14] * c.w) / h);
    return v;
}

// Move end `a` of a line along it to the near plane (z = -w); b lies beyond the plane.
static ClipPoint toNearPlane(const ClipPoint& a, const ClipPoint& b)
{
    const double da = a.z + a.w, db = b.z + b.w;
    const double t = da / (da - db);
    return {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), a.z + t * (b.z - a.z), a.w + t * (b.w - a.w)};
}

bool widenLines(const WindowMap& map, double width, const LayerVertex* vertices, const unsigned* ends,
                std::size_t endCount, std::vector<LayerVertex>& triangles)
{
    double inverse[16];
    if (!invert(map.clip, inverse))
        return false;
    triangles.clear();
    for (std::size_t k = 0; k + 1 < endCount; k += 2) {
        const LayerVertex& va = vertices[ends[k]];
        const LayerVertex& vb = vertices[ends[k + 1]];
        ClipPoint a = toClip(map.clip, va), b = toClip(map.clip, vb);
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
        const double dx = (b.x / b.w - a.x / a.w) * map.halfWidth;
        const double dy = (b.y / b.w - a.y / a.w) * map.halfHeight;
        if (dx == 0 && dy == 0)
            continue;  // no length: the GL draws nothing
        const bool alongX = std::fabs(dx) >= std::fabs(dy);
        const double ox = alongX ? 0 : width / 2 / map.halfWidth;   // half the width, in clip x over w
        const double oy = alongX ? width / 2 / map.halfHeight : 0;  // or in clip y over w
        const ClipPoint corners[4] = {{a.x - ox * a.w, a.y - oy * a.w, a.z, a.w},
                                      {a.x + ox * a.w, a.y + oy * a.w, a.z, a.w},
                                      {b.x + ox * b.w, b.y + oy * b.w, b.z, b.w},
                                      {b.x - ox * b.w, b.y - oy * b.w, b.z, b.w}};
        const LayerVertex q[4] = {atClipPoint(inverse, va, corners[0]), atClipPoint(inverse, va, corners[1]),
                                  atClipPoint(inverse, vb, corners[2]), atClipPoint(inverse, vb, corners[3])};
        triangles.insert(triangles.end(), {q[0], q[1], q[2], q[0], q[2], q[3]});
    }
    return true;
}
