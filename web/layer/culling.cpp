// Culling a kept mesh's triangles by what they may light (see culling.h).
// Each vertex is placed in the window once, with how far its box reaches
// towards the pixel centres on either side, four lanes at once; a triangle's
// box then reaches a centre on an axis if its corners' reaches, at their
// greatest, meet; and a triangle is a back face wherever the GL may find its
// corners if its area is negative by more than their moves could undo.
#include "web/layer/culling.h"

#include <cmath>

#include "web/layer/projection.h"

constexpr float PLACING_ERROR = 1.0f / 1024;  // how far a vertex placed here may lie from where the GL places it,
                                              // pixels: single precision, in another order of sums
constexpr float MOVE = float(SNAP_MARGIN) + PLACING_ERROR;  // how far the GL may find a vertex from here, pixels

// Four lanes of floats, and of ints.
using Lanes = float __attribute__((vector_size(16)));
using IntLanes = int __attribute__((vector_size(16)));

// Where each vertex reaches, in pixel centres counted from the viewport's
// corner, for a viewport of W x H pixels: lanes 0 and 1 are one more than
// the last centre at or before x + MOVE and y + MOVE, lanes 2 and 3 are W
// and H less the first centre at or after x - MOVE and y - MOVE, each lane
// held to [0, W] or [0, H]. A box reaches a centre on the X axis where its
// corners' greatest lanes 0 and 2 add up to more than W; so on Y.
static std::vector<IntLanes> reaches;
// Each vertex in the window, pixels from the viewport's corner; NaN if near
// or behind the eye.
static std::vector<glm::vec2> places;

static Lanes column(const glm::mat4& m, int c) { return Lanes{m[c].x, m[c].y, m[c].z, m[c].w}; }

static void placeVertices(const glm::mat4& clip, glm::ivec2 viewport, std::span<const Vertex> vertices)
{
    const Lanes c0 = column(clip, 0), c1 = column(clip, 1), c2 = column(clip, 2), c3 = column(clip, 3);
    const glm::vec2 half = glm::vec2(viewport) / 2.0f, size(viewport);
    const float toLast = 1 - float(PIXEL_CENTRE) + MOVE, toFirst = float(PIXEL_CENTRE) + MOVE;
    const Lanes shift = {toLast, toLast, toFirst + size.x, toFirst + size.y}, zero = {0, 0, 0, 0};
    const Lanes highest = {size.x, size.y, size.x, size.y};
    const IntLanes everywhere = {viewport.x, viewport.y, viewport.x, viewport.y};
    reaches.resize(vertices.size());
    places.resize(vertices.size());
    for (std::size_t k = 0; k < vertices.size(); ++k) {
        const glm::vec3& v = vertices[k].position;
        const Lanes c = (c0 * v.x + c1 * v.y) + (c2 * v.z + c3);
        const float w = c[3];
        if (!(w > float(NEAREST_W))) {  // a triangle of it reaches every centre, and is not clearly a back face
            reaches[k] = everywhere;
            places[k] = glm::vec2(NAN);
            continue;
        }
        const float toNormal = 1 / w;
        const float x = (c[0] * toNormal + 1) * half.x, y = (c[1] * toNormal + 1) * half.y;
        Lanes reach = Lanes{x, y, -x, -y} + shift;
        reach = reach > zero ? reach : zero;
        reach = reach < highest ? reach : highest;
        reaches[k] = __builtin_convertvector(reach, IntLanes);  // whole pixels down: each lane is at least 0
        places[k] = {x, y};
    }
}

// Twice the triangle's signed area, counter-clockwise positive, and what
// moving each corner by MOVE on each axis could add to it or take from it;
// NaN, a corner near the eye, leaves the facing to the GL.
static glm::vec2 areaAndReach(glm::vec2 a, glm::vec2 b, glm::vec2 c)
{
    const glm::vec2 ab = b - a, ac = c - a;
    return {ab.x * ac.y - ac.x * ab.y,
            2 * MOVE * (std::fabs(ab.x) + std::fabs(ab.y) + std::fabs(ac.x) + std::fabs(ac.y)) + 8 * MOVE * MOVE};
}

// Whether the triangle may light a pixel centre wherever the GL finds its
// corners: its box reaches one on both axes, and it is not a back face.
static bool mayLight(GLuint a, GLuint b, GLuint c, glm::ivec2 viewport)
{
    IntLanes m = reaches[a] > reaches[b] ? reaches[a] : reaches[b];
    m = m > reaches[c] ? m : reaches[c];
    const glm::vec2 facing = areaAndReach(places[a], places[b], places[c]);
    return m[0] + m[2] > viewport.x && m[1] + m[3] > viewport.y && !(facing.x < -facing.y);
}

GLuint* keepLitTriangles(const glm::mat4& clip, glm::vec2 viewport, std::span<const Vertex> vertices,
                         std::span<const GLuint> corners, GLuint* kept)
{
    const glm::ivec2 size(viewport);
    placeVertices(clip, size, vertices);
    for (std::size_t k = 0; k + 2 < corners.size(); k += 3) {
        const GLuint a = corners[k], b = corners[k + 1], c = corners[k + 2];
        kept[0] = a, kept[1] = b, kept[2] = c;  // kept only if it may light
        kept += mayLight(a, b, c, size) ? 3 : 0;
    }
    return kept;
}
