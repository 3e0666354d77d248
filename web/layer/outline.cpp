// A convex polygon's outline thinned in window coordinates. The programs draw
// discs of hundreds of vertices a fraction of a pixel apart; a run of them
// that bends the outline by less than a small fraction of a pixel is drawn
// as one edge. The GL itself moves each vertex by up to half its sub-pixel
// grid, more than the outline moves here.
#include "web/layer/layer.h"

#include <cmath>

constexpr double OUTLINE_TOLERANCE = 1.0 / 32;  // how far the thinned outline may lie from the original, pixels

// How far the convex chain from `a` to `c` may lie from the chord a-c, given
// the chain's first and last edges: the chain stays in the triangle that the
// chord makes with the lines of those two edges.
static double chainBulge(const WindowPoint& a, const WindowPoint& c, double d1x, double d1y, double d2x, double d2y)
{
    const double cross = d1x * d2y - d1y * d2x;
    const double dot = d1x * d2x + d1y * d2y;
    if (dot <= 0)
        return INFINITY;  // the chain turns a right angle or more: never one edge
    const double lengths = std::sqrt((d1x * d1x + d1y * d1y) * (d2x * d2x + d2y * d2y));
    const double tanHalfTurn = std::fabs(cross) / (lengths + dot);
    const double chordX = c.x - a.x, chordY = c.y - a.y;
    return std::sqrt(chordX * chordX + chordY * chordY) * tanHalfTurn / 2;
}

void thinOutline(const std::vector<WindowPoint>& points, std::vector<unsigned>& kept)
{
    kept.clear();
    const std::size_t n = points.size();
    if (n < 4) {
        for (unsigned k = 0; k < n; ++k)
            kept.push_back(k);
        return;
    }
    kept.push_back(0);
    std::size_t anchor = 0;          // the last vertex kept
    double d1x = 0, d1y = 0;         // the first edge of the chain from it that has a length
    for (std::size_t c = 1; c < n; ++c) {
        const double d2x = points[c].x - points[c - 1].x, d2y = points[c].y - points[c - 1].y;
        if (d2x == 0 && d2y == 0)
            continue;  // a repeated vertex adds nothing
        if (d1x == 0 && d1y == 0) {
            d1x = d2x;
            d1y = d2y;
            continue;
        }
        if (chainBulge(points[anchor], points[c], d1x, d1y, d2x, d2y) > OUTLINE_TOLERANCE) {
            anchor = c - 1;
            kept.push_back(unsigned(anchor));
            d1x = d2x;
            d1y = d2y;
        }
    }
    if (kept.back() != n - 1)
        kept.push_back(unsigned(n - 1));
}
