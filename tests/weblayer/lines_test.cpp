// Lines widened into quads: as wide as asked across the longer of their
// window extents, their ends and depths where they were, clipped at the near
// plane as the GL clips them, and nothing for what the GL would not draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "web/layer/line_widening.h"

namespace {

constexpr double NEAR_PLANE = 1, FAR_PLANE = 100;  // eye distances of the projection below
constexpr double PLACE_TOLERANCE = 1e-3;            // pixels, after single-precision corners

constexpr std::uint32_t RED = 0xff0000ff, BLUE = 0xffff0000;  // colours as the GL takes them

// The eye at the origin looking down -Z, 90 degrees across, on a 200 x 200 viewport.
Projection testProjection()
{
    const double a = -(FAR_PLANE + NEAR_PLANE) / (FAR_PLANE - NEAR_PLANE);
    const double b = -2 * FAR_PLANE * NEAR_PLANE / (FAR_PLANE - NEAR_PLANE);
    return {glm::dmat4(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, a, -1, 0, 0, b, 0), {100, 100}};
}

Corner at(GLfloat x, GLfloat y, GLfloat z, std::uint32_t colour = ~0u)
{
    return {{x, y, z}, colour};
}

WindowPoint placed(const Corner& v)
{
    const Projection p = testProjection();
    return toWindow(p, p.clip * glm::dvec4(v.position, 1));
}

std::vector<Corner> widened(const Corner& from, const Corner& to, double width)
{
    const Corner ends[2] = {from, to};
    const GLuint pair[2] = {0, 1};
    std::vector<Corner> triangles;
    EXPECT_TRUE(widenLines(testProjection(), width, ends, pair, 2, triangles));
    return triangles;
}

TEST(WidenLines, AcrossTheLongerExtentByTheWidth)
{
    struct Case {
        const char* name;
        Corner from, to;
        double lowX, highX, lowY, highY;  // the quad's window extent, pixels from the centre
    };
    // At depth 2, x and y from -0.5 to 0.5 span window pixels -25 to 25.
    const Case cases[] = {
        {"along x: widened in y", at(-0.5f, 0, -2), at(0.5f, 0, -2), -25, 25, -1, 1},
        {"along y: widened in x", at(0, -0.5f, -2), at(0, 0.5f, -2), -1, 1, -25, 25},
        {"diagonal, more along x", at(-0.5f, -0.25f, -2), at(0.5f, 0.25f, -2), -25, 25, -13.5, 13.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Corner> triangles = widened(c.from, c.to, 2);
        ASSERT_EQ(triangles.size(), 6u) << "two triangles";
        double lowX = 1e9, highX = -1e9, lowY = 1e9, highY = -1e9;
        for (const Corner& v : triangles) {
            const WindowPoint p = placed(v);
            lowX = std::min(lowX, p.x), highX = std::max(highX, p.x);
            lowY = std::min(lowY, p.y), highY = std::max(highY, p.y);
            EXPECT_NEAR(v.position.z, -2, 1e-5) << "the quad stays at the line's depth";
        }
        EXPECT_NEAR(lowX, c.lowX, PLACE_TOLERANCE);
        EXPECT_NEAR(highX, c.highX, PLACE_TOLERANCE);
        EXPECT_NEAR(lowY, c.lowY, PLACE_TOLERANCE);
        EXPECT_NEAR(highY, c.highY, PLACE_TOLERANCE);
    }
}

TEST(WidenLines, KeepsEachEndsColour)
{
    for (const Corner& v : widened(at(-0.5f, 0, -2, RED), at(0.5f, 0, -2, BLUE), 2))
        EXPECT_EQ(v.colour, v.position.x < 0 ? RED : BLUE) << "corner at x " << v.position.x;
}

TEST(WidenLines, ClippedAtTheNearPlane)
{
    // From before the eye to behind it: what is left runs to the near plane.
    const std::vector<Corner> triangles = widened(at(0, 0.2f, -3), at(0, 0.2f, 1), 2);
    ASSERT_EQ(triangles.size(), 6u);
    double nearest = -1e9;
    for (const Corner& v : triangles)
        nearest = std::max(nearest, double(v.position.z));
    EXPECT_NEAR(nearest, -NEAR_PLANE, 1e-4);
}

TEST(WidenLines, NothingWhereTheGLDrawsNothing)
{
    EXPECT_TRUE(widened(at(0, 0, 0.5f), at(1, 1, 2), 2).empty()) << "wholly nearer than the near plane";
    EXPECT_TRUE(widened(at(0.1f, 0.1f, -2), at(0.1f, 0.1f, -2), 2).empty()) << "no length";
}

}  // namespace
