// mayCoverPixel against brute force: it may keep a triangle that covers no
// pixel centre, but must never leave out one that covers a centre, whatever
// its shape: ordinary, thin slivers along and across the pixel grid, and
// degenerate ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "web/layer/layer.h"

namespace {

constexpr int TRIANGLES_PER_KIND = 20000;  // random triangles of each kind
constexpr double FIELD = 40;               // pixels: triangles lie in a field this wide

// Whether point (px, py) lies in the closed triangle, by the signs of its
// three edge functions; a triangle of no area holds the points of its edges.
bool inClosedTriangle(const WindowPoint& a, const WindowPoint& b, const WindowPoint& c, double px, double py)
{
    const auto edge = [&](const WindowPoint& p, const WindowPoint& q) {
        return (q.x - p.x) * (py - p.y) - (q.y - p.y) * (px - p.x);
    };
    const double e0 = edge(a, b), e1 = edge(b, c), e2 = edge(c, a);
    if ((e0 >= 0 && e1 >= 0 && e2 >= 0) || (e0 <= 0 && e1 <= 0 && e2 <= 0)) {
        if (e0 != 0 || e1 != 0 || e2 != 0)
            return true;
        // No area: the point must lie on the segment the corners span.
        const double lowX = std::min({a.x, b.x, c.x}), highX = std::max({a.x, b.x, c.x});
        const double lowY = std::min({a.y, b.y, c.y}), highY = std::max({a.y, b.y, c.y});
        return px >= lowX && px <= highX && py >= lowY && py <= highY;
    }
    return false;
}

// Whether any pixel centre lies in the closed triangle, trying every one.
bool coversCentre(const WindowPoint& a, const WindowPoint& b, const WindowPoint& c)
{
    const int firstX = int(std::floor(std::min({a.x, b.x, c.x}))) - 1;
    const int lastX = int(std::ceil(std::max({a.x, b.x, c.x}))) + 1;
    const int firstY = int(std::floor(std::min({a.y, b.y, c.y}))) - 1;
    const int lastY = int(std::ceil(std::max({a.y, b.y, c.y}))) + 1;
    for (int y = firstY; y <= lastY; ++y)
        for (int x = firstX; x <= lastX; ++x)
            if (inClosedTriangle(a, b, c, x + 0.5, y + 0.5))
                return true;
    return false;
}

WindowPoint front(double x, double y)
{
    return {x, y, Side::FRONT};
}

// A way to make a random triangle.
using Maker = void (*)(std::mt19937& random, WindowPoint corners[3]);

double uniform(std::mt19937& random, double low, double high)
{
    return std::uniform_real_distribution<double>(low, high)(random);
}

// Corners anywhere in the field.
void anyTriangle(std::mt19937& random, WindowPoint corners[3])
{
    for (int k = 0; k < 3; ++k)
        corners[k] = front(uniform(random, 0, FIELD), uniform(random, 0, FIELD));
}

// A sliver: two corners far apart, the third a fraction of a pixel off their line.
void sliver(std::mt19937& random, WindowPoint corners[3])
{
    const WindowPoint a = front(uniform(random, 0, FIELD), uniform(random, 0, FIELD));
    const WindowPoint b = front(uniform(random, 0, FIELD), uniform(random, 0, FIELD));
    const double t = uniform(random, 0, 1), offset = uniform(random, -0.3, 0.3);
    const double length = std::hypot(b.x - a.x, b.y - a.y) + 1e-12;
    const double nx = -(b.y - a.y) / length, ny = (b.x - a.x) / length;
    corners[0] = a;
    corners[1] = b;
    corners[2] = front(a.x + t * (b.x - a.x) + offset * nx, a.y + t * (b.y - a.y) + offset * ny);
}

// A sliver along a pixel row or column, where a centre lies exactly on an edge
// as often as not: corners on half-pixel lines.
void gridSliver(std::mt19937& random, WindowPoint corners[3])
{
    const auto onGrid = [&] { return std::floor(uniform(random, 0, FIELD)) + 0.5; };
    const bool alongRow = random() % 2 == 0;
    const double line = onGrid(), from = uniform(random, 0, FIELD), to = uniform(random, 0, FIELD);
    const double apex = uniform(random, 0, FIELD), away = line + uniform(random, -0.2, 0.2);
    if (alongRow) {
        corners[0] = front(from, line);
        corners[1] = front(to, line);
        corners[2] = front(apex, away);
    } else {
        corners[0] = front(line, from);
        corners[1] = front(line, to);
        corners[2] = front(away, apex);
    }
}

// No area: three corners on one line, or two or three at one point, some on pixel centres.
void degenerate(std::mt19937& random, WindowPoint corners[3])
{
    const auto onCentreOrNot = [&] {
        const double v = uniform(random, 0, FIELD);
        return random() % 2 == 0 ? std::floor(v) + 0.5 : v;
    };
    const WindowPoint a = front(onCentreOrNot(), onCentreOrNot());
    const WindowPoint b = front(onCentreOrNot(), onCentreOrNot());
    switch (random() % 3) {
    case 0:  // collinear
        corners[0] = a;
        corners[1] = b;
        corners[2] = front(a.x + 0.5 * (b.x - a.x), a.y + 0.5 * (b.y - a.y));
        break;
    case 1:  // two at one point
        corners[0] = a;
        corners[1] = a;
        corners[2] = b;
        break;
    default:  // a single point
        corners[0] = corners[1] = corners[2] = a;
        break;
    }
}

// Tiny triangles about a random point, smaller than a pixel.
void tiny(std::mt19937& random, WindowPoint corners[3])
{
    const double x = uniform(random, 0, FIELD), y = uniform(random, 0, FIELD);
    for (int k = 0; k < 3; ++k)
        corners[k] = front(x + uniform(random, -0.6, 0.6), y + uniform(random, -0.6, 0.6));
}

struct TriangleKind {
    const char* name;
    Maker make;
    bool someClear;  // some of its triangles cover no centre and may be left out
};

const TriangleKind KINDS[] = {
    {"any", anyTriangle, false}, {"sliver", sliver, true}, {"grid sliver", gridSliver, false},
    {"degenerate", degenerate, true}, {"tiny", tiny, true},
};

TEST(MayCoverPixel, NeverLeavesOutATriangleThatCoversACentre)
{
    for (const TriangleKind& kind : KINDS) {
        SCOPED_TRACE(kind.name);
        std::mt19937 random(12345);
        int covering = 0, notKept = 0;
        for (int n = 0; n < TRIANGLES_PER_KIND; ++n) {
            WindowPoint c[3];
            kind.make(random, c);
            const bool covers = coversCentre(c[0], c[1], c[2]);
            const bool kept = mayCoverPixel(c[0], c[1], c[2]);
            if (covers && !kept) {
                ADD_FAILURE() << "left out a triangle covering a centre: (" << c[0].x << ", " << c[0].y << ") ("
                              << c[1].x << ", " << c[1].y << ") (" << c[2].x << ", " << c[2].y << ")";
                return;
            }
            covering += covers;
            notKept += !kept;
        }
        // The kind reaches both outcomes it is there for, or it tests nothing.
        EXPECT_GT(covering, 0);
        if (kind.someClear) {
            EXPECT_GT(notKept, 0);
        }
    }
}

TEST(MayCoverPixel, LeavesOutTrianglesClearOfEveryCentre)
{
    // Well inside one pixel, and a sliver between two rows of centres.
    EXPECT_FALSE(mayCoverPixel(front(10.1, 10.1), front(10.4, 10.1), front(10.1, 10.4)));
    EXPECT_FALSE(mayCoverPixel(front(0, 10.7), front(30, 10.8), front(15, 11.2)));
    // Covers the centre (10.5, 10.5).
    EXPECT_TRUE(mayCoverPixel(front(10, 10), front(11, 10), front(10, 11)));
}

TEST(MayCoverPixel, ByTheSideOfTheEye)
{
    const WindowPoint behind = {0, 0, Side::BEHIND}, near = {0, 0, Side::NEAR};
    const WindowPoint clear = front(10.1, 10.1);  // in front, but alone it covers nothing
    EXPECT_FALSE(mayCoverPixel(behind, behind, behind)) << "wholly behind the eye, the GL draws nothing";
    EXPECT_TRUE(mayCoverPixel(behind, clear, clear)) << "partly behind: the GL's clipping decides";
    EXPECT_TRUE(mayCoverPixel(near, clear, clear));
}

TEST(WindowPoints, PlaceVerticesByTheMatricesAndViewport)
{
    // Identity modelview, a projection that halves x and passes w = 1, and a
    // viewport at (10, 20) of 200 x 100 pixels.
    const GLfloat modelview[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    const GLfloat projection[16] = {0.5f, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    const GLint viewport[4] = {10, 20, 200, 100};
    const LayerVertex vertices[] = {{0, 0, 0, 0, 0, 1, 1, 1, 1, 1}, {1, -1, 0, 0, 0, 1, 1, 1, 1, 1}};
    std::vector<WindowPoint> out;
    windowPoints(vertices, 2, windowMap(modelview, projection, viewport), out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_DOUBLE_EQ(out[0].x, 110);
    EXPECT_DOUBLE_EQ(out[0].y, 70);
    EXPECT_DOUBLE_EQ(out[1].x, 160);
    EXPECT_DOUBLE_EQ(out[1].y, 20);
}

TEST(WindowPoints, SideOfTheEyeByClipW)
{
    // w = -z: a perspective that puts the eye at the origin looking down -Z.
    const GLfloat modelview[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    const GLfloat projection[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, -1, 0, 0, 0, 0};
    const GLint viewport[4] = {0, 0, 100, 100};
    const WindowMap map = windowMap(modelview, projection, viewport);
    const LayerVertex before = {0, 0, -5, 0, 0, 1, 1, 1, 1, 1}, behind = {0, 0, 5, 0, 0, 1, 1, 1, 1, 1};
    const LayerVertex atEye = {0, 0, 0, 0, 0, 1, 1, 1, 1, 1};
    EXPECT_EQ(placeInWindow(map, before).side, Side::FRONT);
    EXPECT_EQ(placeInWindow(map, behind).side, Side::BEHIND);
    EXPECT_EQ(placeInWindow(map, atEye).side, Side::BEHIND);
    const LayerVertex allBefore[] = {before, before}, allBehind[] = {behind, behind}, both[] = {before, behind};
    EXPECT_EQ(sideOfAll(map, allBefore, 2), Side::FRONT);
    EXPECT_EQ(sideOfAll(map, allBehind, 2), Side::BEHIND);
    EXPECT_EQ(sideOfAll(map, both, 2), Side::NEAR);
}

TEST(BoxMayCoverPixel, OnlyWhereTheBoxCanReachACentreOfTheViewport)
{
    // The eye at the origin looking down -Z, 90 degrees across, on a 100 x 100
    // viewport: at depth 1, x and y from -1 to 1 span the viewport.
    const GLfloat modelview[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    const GLfloat projection[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, -1, 0, 0, 0, 0};
    const GLint viewport[4] = {0, 0, 100, 100};
    const WindowMap map = windowMap(modelview, projection, viewport);
    struct Case {
        const char* name;
        GLfloat low[3], high[3];
        bool may;
    };
    // A pixel at depth 1 is 0.02 across; pixel (50, 50) has its centre at (0.01, 0.01).
    const Case cases[] = {
        {"over the middle", {-0.1f, -0.1f, -1}, {0.1f, 0.1f, -1}, true},
        {"a flat box on a centre", {0.005f, 0.005f, -1}, {0.015f, 0.015f, -1}, true},
        {"inside one pixel, clear of its centre", {0.0121f, 0.0121f, -1}, {0.0179f, 0.0179f, -1}, false},
        {"left of the viewport", {-3, -0.1f, -1}, {-1.1f, 0.1f, -1}, false},
        {"above the viewport", {-0.1f, 1.1f, -1}, {0.1f, 3, -1}, false},
        {"reaching into the viewport", {-3, -0.1f, -1}, {-0.9f, 0.1f, -1}, true},
        {"wholly behind the eye", {-1, -1, 1}, {1, 1, 2}, false},
        {"through the eye's plane", {-1, -1, -1}, {1, 1, 1}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(boxMayCoverPixel(map, c.low, c.high), c.may) << c.name;
}

}  // namespace
