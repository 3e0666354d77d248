// Polyline simplification of a convex polygon's outline in window
// coordinates. The programs draw discs of hundreds of vertices a fraction of
// a pixel apart; a run of them that bends the outline by less than a small
// fraction of a pixel is drawn as one edge, less than the GL's own sub-pixel
// snapping moves a vertex. The bend of a convex run follows from its ends.
#pragma once

#include <algorithm>
#include <iterator>
#include <vector>

#include "web/layer/projection.h"

constexpr double OUTLINE_TOLERANCE = 1.0 / 32;  // how far the simplified outline may lie from the original, pixels

// Whether a convex run of vertices from `a` to `c`, whose first edge is e1
// and last edge e2, lies within the tolerance of the chord a-c. It stays in
// the triangle the chord makes with the lines of those two edges, no farther
// from the chord than its length times the tangent of half the turn between
// them, over 2, which is at most length x |cross| / (4 x dot): compared
// squared, without roots. A run that turns a right angle or more, or has an
// edge of no length at either end, is never near.
inline bool nearChord(const WindowPoint& a, const WindowPoint& c, const glm::dvec2& e1, const glm::dvec2& e2)
{
    const double cross = e1.x * e2.y - e1.y * e2.x, dot = glm::dot(e1, e2);
    const double bound = 4 * OUTLINE_TOLERANCE * dot;
    return dot > 0 && glm::dot(c - a, c - a) * cross * cross <= bound * bound;
}

// The indices of the vertices of a convex polygon of `count` vertices that
// draw its outline to within the tolerance; place(k) is vertex k in window
// coordinates. Each run starts as long as the last one and then grows or
// shrinks a vertex at a time: on a disc the runs are alike, so a run costs a
// few placings whatever its length.
template <typename Place>
void simplifyOutline(std::size_t count, Place placeOnce, std::vector<unsigned>& kept)
{
    // The last few vertices placed, by index modulo their number: a run
    // looks at its ends and their neighbours more than once.
    constexpr std::size_t REMEMBERED = 8;
    std::size_t rememberedIndex[REMEMBERED];
    WindowPoint remembered[REMEMBERED];
    std::fill(std::begin(rememberedIndex), std::end(rememberedIndex), count);
    const auto place = [&](std::size_t k) {
        const std::size_t slot = k % REMEMBERED;
        if (rememberedIndex[slot] != k) {
            remembered[slot] = placeOnce(k);
            rememberedIndex[slot] = k;
        }
        return remembered[slot];
    };
    kept.assign(count > 0 ? 1 : 0, 0);
    std::size_t anchor = 0, runLength = 1;
    while (anchor + 1 < count) {
        const WindowPoint a = place(anchor), e1 = place(anchor + 1) - a;
        // Whether the run from the anchor to vertex c (two edges or more) may be one edge.
        const auto runFits = [&](std::size_t c) {
            const WindowPoint end = place(c);
            return nearChord(a, end, e1, end - place(c - 1));
        };
        std::size_t c = std::min(anchor + runLength, count - 1);
        while (c >= anchor + 2 && !runFits(c))
            --c;
        while (c + 1 < count && runFits(c + 1))
            ++c;
        kept.push_back(unsigned(c));
        runLength = c - anchor;
        anchor = c;
    }
}
