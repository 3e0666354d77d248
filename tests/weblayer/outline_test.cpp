// The simplified outline of a convex polygon: every vertex left out lies within
// the tolerance of the edge that replaces it, the first and last vertices are
// kept, and a dense disc loses most of its vertices. Discs of many sizes and
// densities, ellipses seen edge-on, and outlines with repeated vertices.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

#include "web/layer/outline_simplification.h"

namespace {

// A convex outline in window coordinates, as the programs' discs come out.
struct OutlineCase {
    const char* name;
    double radiusX, radiusY;  // pixels
    int vertices;
    double turn;              // radians the outline runs over: a full disc or a part
    int repeats;              // each vertex given this many times
};

const OutlineCase CASES[] = {
    {"star of a third of a pixel", 0.3, 0.3, 721, 2 * std::numbers::pi, 1},
    {"small disc", 3.3, 3.3, 721, 2 * std::numbers::pi, 1},
    {"large disc", 150, 150, 721, 2 * std::numbers::pi, 1},
    {"disc of few vertices", 40, 40, 24, 2 * std::numbers::pi, 1},
    {"ellipse seen nearly edge-on", 80, 0.4, 721, 2 * std::numbers::pi, 1},
    {"arc a little over half a turn", 6, 6, 200, 3.47, 1},
    {"vertices given twice", 10, 10, 300, 2 * std::numbers::pi, 2},
};

std::vector<WindowPoint> outlineOf(const OutlineCase& c, double centreX, double centreY)
{
    std::vector<WindowPoint> points;
    for (int i = 0; i < c.vertices; ++i) {
        const double a = c.turn * i / (c.vertices - 1);
        for (int r = 0; r < c.repeats; ++r)
            points.push_back({centreX + c.radiusX * std::sin(a), centreY - c.radiusY * std::cos(a)});
    }
    return points;
}

// Distance from p to the segment a-b.
double toSegment(const WindowPoint& p, const WindowPoint& a, const WindowPoint& b)
{
    const double ex = b.x - a.x, ey = b.y - a.y, lengthSquared = ex * ex + ey * ey;
    double t = lengthSquared > 0 ? ((p.x - a.x) * ex + (p.y - a.y) * ey) / lengthSquared : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * ex), p.y - (a.y + t * ey));
}

TEST(SimplifyOutline, EveryVertexLeftOutLiesWithinTheToleranceOfItsEdge)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<double> place(0, 800);
    for (const OutlineCase& c : CASES) {
        SCOPED_TRACE(c.name);
        const std::vector<WindowPoint> points = outlineOf(c, place(random), place(random));
        std::vector<unsigned> kept;
        simplifyOutline(points.size(), [&](std::size_t k) { return points[k]; }, kept);
        ASSERT_GE(kept.size(), 2u);
        EXPECT_EQ(kept.front(), 0u);
        EXPECT_EQ(kept.back(), points.size() - 1);
        for (std::size_t e = 0; e + 1 < kept.size(); ++e) {
            ASSERT_LT(kept[e], kept[e + 1]) << "kept vertices out of order";
            for (unsigned k = kept[e] + 1; k < kept[e + 1]; ++k)
                ASSERT_LE(toSegment(points[k], points[kept[e]], points[kept[e + 1]]), OUTLINE_TOLERANCE)
                    << "vertex " << k << " between kept " << kept[e] << " and " << kept[e + 1];
        }
    }
}

TEST(SimplifyOutline, ADenseDiscKeepsFewVertices)
{
    const OutlineCase disc = {"small disc", 3.3, 3.3, 721, 2 * std::numbers::pi, 1};
    const std::vector<WindowPoint> points = outlineOf(disc, 100.25, 200.75);
    std::vector<unsigned> kept;
    simplifyOutline(points.size(), [&](std::size_t k) { return points[k]; }, kept);
    EXPECT_LT(kept.size(), points.size() / 10);
}

TEST(SimplifyOutline, KeepsEveryVertexOfACoarseOutline)
{
    // A square: every corner turns a right angle, none may go.
    const std::vector<WindowPoint> square = {
        {0, 0}, {10, 0}, {10, 10}, {0, 10}};
    std::vector<unsigned> kept;
    simplifyOutline(square.size(), [&](std::size_t k) { return square[k]; }, kept);
    EXPECT_EQ(kept, (std::vector<unsigned>{0, 1, 2, 3}));
}

TEST(NearChord, BoundsTheBendOfARun)
{
    const WindowPoint a = {0, 0};
    // A straight run is near its chord at any length.
    EXPECT_TRUE(nearChord(a, {100, 0}, {1, 0}, {1, 0}));
    // Turning a right angle or more, or an edge of no length, never is.
    EXPECT_FALSE(nearChord(a, {1, 1}, {1, 0}, {0, 1}));
    EXPECT_FALSE(nearChord(a, {1, 0}, {0, 0}, {1, 0}));
    // A run 1 pixel long turning by 0.1 radian may bend by about 1/80 pixel:
    // near; 10 pixels long, by about 1/8: not.
    const double c = std::cos(0.1), s = std::sin(0.1);
    EXPECT_TRUE(nearChord(a, {1, 0}, {1, 0}, {c, s}));
    EXPECT_FALSE(nearChord(a, {10, 0}, {1, 0}, {c, s}));
}

}  // namespace
