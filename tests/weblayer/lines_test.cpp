// Lines widened into quads: as wide as asked across the longer of their
// window extents, their ends and depths where they were, clipped at the near
// plane as the GL clips them, and nothing for what the GL would not draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "web/layer/layer.h"

namespace {

constexpr double NEAR_PLANE = 1, FAR_PLANE = 100;  // eye distances of the projection below
constexpr double PLACE_TOLERANCE = 1e-3;            // pixels, after single-precision corners

// The eye at the origin looking down -Z, 90 degrees across, on a 200 x 200 viewport.
WindowMap testMap()
{
    const GLfloat a = GLfloat(-(FAR_PLANE + NEAR_PLANE) / (FAR_PLANE - NEAR_PLANE));
    const GLfloat b = GLfloat(-2 * FAR_PLANE * NEAR_PLANE / (FAR_PLANE - NEAR_PLANE));
    const GLfloat modelview[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    const GLfloat projection[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, a, -1, 0, 0, b, 0};
    const GLint viewport[4] = {0, 0, 200, 200};
    return windowMap(modelview, projection, viewport);
}

LayerVertex at(GLfloat x, GLfloat y, GLfloat z)
{
    return {x, y, z, 0, 0, 1, 1, 1, 1, 1};
}

std::vector<LayerVertex> widened(const LayerVertex& from, const LayerVertex& to, double width)
{
    const LayerVertex ends[2] = {from, to};
    const unsigned pair[2] = {0, 1};
    std::vector<LayerVertex> triangles;
    EXPECT_TRUE(widenLines(testMap(), width, ends, pair, 2, triangles));
    return triangles;
}

TEST(WidenLines, AcrossTheLongerExtentByTheWidth)
{
    struct Case {
        const char* name;
        LayerVertex from, to;
        double lowX, highX, lowY, highY;  // the quad's window extent, pixels
    };
    // At depth 2, x and y from -0.5 to 0.5 span window pixels 75 to 125.
    const Case cases[] = {
        {"along x: widened in y", at(-0.5f, 0, -2), at(0.5f, 0, -2), 75, 125, 99, 101},
        {"along y: widened in x", at(0, -0.5f, -2), at(0, 0.5f, -2), 99, 101, 75, 125},
        {"diagonal, more along x", at(-0.5f, -0.25f, -2), at(0.5f, 0.25f, -2), 75, 125, 86.5, 113.5},
    };
    const WindowMap map = testMap();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<LayerVertex> triangles = widened(c.from, c.to, 2);
        ASSERT_EQ(triangles.size(), 6u) << "two triangles";
        double lowX = 1e9, highX = -1e9, lowY = 1e9, highY = -1e9;
        for (const LayerVertex& v : triangles) {
            const WindowPoint p = placeInWindow(map, v);
            ASSERT_EQ(p.side, Side::FRONT);
            lowX = std::min(lowX, p.x), highX = std::max(highX, p.x);
            lowY = std::min(lowY, p.y), highY = std::max(highY, p.y);
            EXPECT_NEAR(v.z, -2, 1e-5) << "the quad stays at the line's depth";
        }
        EXPECT_NEAR(lowX, c.lowX, PLACE_TOLERANCE);
        EXPECT_NEAR(highX, c.highX, PLACE_TOLERANCE);
        EXPECT_NEAR(lowY, c.lowY, PLACE_TOLERANCE);
        EXPECT_NEAR(highY, c.highY, PLACE_TOLERANCE);
    }
}

TEST(WidenLines, KeepsEachEndsColour)
{
    LayerVertex red = at(-0.5f, 0, -2), blue = at(0.5f, 0, -2);
    red.g = red.b = 0;
    blue.r = blue.g = 0;
    for (const LayerVertex& v : widened(red, blue, 2))
        EXPECT_EQ(v.x < 0 ? v.b : v.r, 0) << "corner at x " << v.x;
}

TEST(WidenLines, ClippedAtTheNearPlane)
{
    // From before the eye to behind it: what is left runs to the near plane.
    const std::vector<LayerVertex> triangles = widened(at(0, 0.2f, -3), at(0, 0.2f, 1), 2);
    ASSERT_EQ(triangles.size(), 6u);
    double nearest = -1e9;
    for (const LayerVertex& v : triangles)
        nearest = std::max(nearest, double(v.z));
    EXPECT_NEAR(nearest, -NEAR_PLANE, 1e-4);
}

TEST(WidenLines, NothingWhereTheGLDrawsNothing)
{
    EXPECT_TRUE(widened(at(0, 0, 0.5f), at(1, 1, 2), 2).empty()) << "wholly nearer than the near plane";
    EXPECT_TRUE(widened(at(0.1f, 0.1f, -2), at(0.1f, 0.1f, -2), 2).empty()) << "no length";
}

}  // namespace
