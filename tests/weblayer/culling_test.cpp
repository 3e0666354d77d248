// Culling a kept mesh's triangles: single triangles in pixels that light a
// centre, light none, reach one only by the GL's snapping, face away or
// nearly edge-on, lie off the viewport or reach behind the eye; and spheres
// under many views, where no triangle left out holds a pixel centre as a
// front face, worked out again in double precision.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "web/layer/culling.h"

namespace {

constexpr glm::vec2 VIEWPORT(8, 6);  // pixels

// The clip matrix that puts object x and y, in pixels, at those pixels of the window.
glm::mat4 pixelsToClip(glm::vec2 viewport)
{
    return glm::scale(glm::translate(glm::mat4(1), glm::vec3(-1, -1, 0)),
                      glm::vec3(2 / viewport.x, 2 / viewport.y, 1));
}

std::vector<GLuint> kept(const glm::mat4& clip, glm::vec2 viewport, const std::vector<Vertex>& vertices,
                         const std::vector<GLuint>& corners)
{
    std::vector<GLuint> room(corners.size());
    room.resize(std::size_t(keepLitTriangles(clip, viewport, vertices, corners, room.data()) - room.data()));
    return room;
}

struct TriangleCase {
    const char* name;
    glm::vec2 a, b, c;  // pixels
    bool behindEye;     // the third corner
    bool kept;
};

// Pixel centres lie at k + 0.5; the GL may move a corner by 1/16 of a pixel.
const TriangleCase TRIANGLES[] = {
    {"a front face over a pixel centre", {1, 1}, {3, 1}, {1, 3}, false, true},
    {"the same face turned away", {1, 1}, {1, 3}, {3, 1}, false, false},
    {"a small front face between centres", {1.1f, 1.1f}, {1.3f, 1.1f}, {1.2f, 1.3f}, false, false},
    {"a small front face short of a centre by less than the GL's snapping", {1.1f, 1.1f},
     {1.47f, 1.1f}, {1.2f, 1.47f}, false, true},
    {"a small front face short of a centre by more than the snapping", {1.1f, 1.1f}, {1.4f, 1.1f},
     {1.2f, 1.4f}, false, false},
    {"a face turned away by less than the snapping could undo", {1, 1.5f}, {2, 1.51f}, {3, 1.5f}, false, true},
    {"a front face wholly right of the viewport", {9, 1}, {12, 1}, {9, 4}, false, false},
    {"a front face wholly below the viewport", {1, -4}, {4, -4}, {1, -1}, false, false},
    {"a front face over the viewport's corner, its centres inside", {7.2f, 5.2f}, {10, 5.2f},
     {7.2f, 9}, false, true},
    {"a front face past the last centre, inside the viewport", {7.6f, 1}, {8, 1}, {7.6f, 3}, false, false},
    {"a face between centres were its corner behind the eye taken as in front of it", {1.1f, 1.1f},
     {1.3f, 1.1f}, {6.8f, 4.7f}, true, true},
};

class CullingTriangles : public testing::TestWithParam<TriangleCase> {};

TEST_P(CullingTriangles, KeepsWhatMayLightAPixelCentre)
{
    const TriangleCase& t = GetParam();
    glm::mat4 clip = pixelsToClip(VIEWPORT);
    clip[2][3] = -1;  // w = 1 - z: a corner at z 2 is behind the eye
    const std::vector<Vertex> vertices = {{glm::vec3(t.a, 0), {}, 0}, {glm::vec3(t.b, 0), {}, 0},
                                          {glm::vec3(t.c, t.behindEye ? 2 : 0), {}, 0}};
    const std::vector<GLuint> corners = {0, 1, 2};
    EXPECT_EQ(kept(clip, VIEWPORT, vertices, corners), t.kept ? corners : std::vector<GLuint>{});
}

INSTANTIATE_TEST_SUITE_P(, CullingTriangles, testing::ValuesIn(TRIANGLES),
                         [](const testing::TestParamInfo<TriangleCase>& param) {
                             std::string name = param.param.name;
                             for (char& ch : name)
                                 ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             return name;
                         });

TEST(Culling, KeepsTheTrianglesThatStayInTheirOrder)
{
    const std::vector<Vertex> vertices = {{{1, 1, 0}, {}, 0}, {{3, 1, 0}, {}, 0}, {{1, 3, 0}, {}, 0},
                                          {{1.1f, 1.1f, 0}, {}, 0}, {{1.3f, 1.1f, 0}, {}, 0},
                                          {{1.2f, 1.3f, 0}, {}, 0}};
    const std::vector<GLuint> corners = {3, 4, 5, 0, 1, 2, 3, 4, 5, 2, 0, 1};
    EXPECT_EQ(kept(pixelsToClip(VIEWPORT), VIEWPORT, vertices, corners), (std::vector<GLuint>{0, 1, 2, 2, 0, 1}));
}

// A sphere as the layer builds one: slices about Z, stacks from +Z, two
// triangles a quad, counter-clockwise seen from outside.
struct Sphere {
    std::vector<Vertex> vertices;
    std::vector<GLuint> corners;
};

Sphere sphere(double radius, int slices, int stacks)
{
    Sphere s;
    for (int j = 0; j <= stacks; ++j) {
        for (int i = 0; i <= slices; ++i) {
            const double theta = std::numbers::pi * j / stacks, phi = 2 * std::numbers::pi * i / slices;
            const glm::dvec3 n(std::cos(phi) * std::sin(theta), std::sin(phi) * std::sin(theta), std::cos(theta));
            s.vertices.push_back({glm::vec3(radius * n), glm::vec3(n), 0});
        }
    }
    const GLuint row = GLuint(slices) + 1;
    for (GLuint j = 0; j < GLuint(stacks); ++j) {
        for (GLuint i = 0; i < GLuint(slices); ++i) {
            const GLuint a = j * row + i, b = (j + 1) * row + i;
            s.corners.insert(s.corners.end(), {a, b, b + 1, a, b + 1, a + 1});
        }
    }
    return s;
}

// Distance from q to the segment from a to b.
double toSegment(glm::dvec2 q, glm::dvec2 a, glm::dvec2 b)
{
    const glm::dvec2 e = b - a;
    const double along = glm::dot(e, e) > 0 ? std::clamp(glm::dot(q - a, e) / glm::dot(e, e), 0.0, 1.0) : 0.0;
    return glm::length(q - (a + along * e));
}

// Whether the triangle, placed in the window in double precision, is a
// front face that holds a pixel centre of the viewport or lies within
// `margin` pixels of one; false if a corner is behind the eye.
bool holdsCentre(const glm::dmat4& clip, glm::dvec2 viewport, const glm::vec3 (&corner)[3], double margin)
{
    glm::dvec2 p[3];
    for (int k = 0; k < 3; ++k) {
        const glm::dvec4 c = clip * glm::dvec4(glm::dvec3(corner[k]), 1);
        if (c.w <= 0)
            return false;
        p[k] = (glm::dvec2(c) / c.w + 1.0) * viewport / 2.0;
    }
    const double area = (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[2].x - p[0].x) * (p[1].y - p[0].y);
    if (area <= 0)
        return false;
    const glm::dvec2 low = glm::max(glm::floor(glm::min(p[0], glm::min(p[1], p[2])) - 1.0), 0.0);
    const glm::dvec2 high = glm::min(glm::ceil(glm::max(p[0], glm::max(p[1], p[2])) + 1.0), viewport - 1.0);
    for (double y = low.y; y <= high.y; ++y) {
        for (double x = low.x; x <= high.x; ++x) {
            const glm::dvec2 q(x + 0.5, y + 0.5);
            bool inside = true;
            double nearest = INFINITY;
            for (int k = 0; k < 3; ++k) {
                const glm::dvec2 e = p[(k + 1) % 3] - p[k], toQ = q - p[k];
                inside = inside && e.x * toQ.y - e.y * toQ.x >= 0;
                nearest = std::min(nearest, toSegment(q, p[k], p[(k + 1) % 3]));
            }
            if (inside || nearest <= margin)
                return true;
        }
    }
    return false;
}

TEST(Culling, NoSphereTriangleLeftOutHoldsAPixelCentreAsAFrontFace)
{
    const glm::vec2 viewport(500, 400);
    const glm::mat4 projection = glm::perspective(1.0f, viewport.x / viewport.y, 1.0f, 1000.0f);
    std::mt19937 random(11);
    std::uniform_real_distribution<float> across(-60, 60), away(20, 400), turn(0, 6.3f);
    for (const Sphere& s : {sphere(2, 50, 50), sphere(20, 50, 50), sphere(0.5, 30, 20)}) {
        std::size_t all = 0, left = 0;
        for (int view = 0; view < 40; ++view) {
            const glm::mat4 modelview = glm::rotate(
                glm::translate(glm::mat4(1), glm::vec3(across(random), across(random), -away(random))),
                turn(random), glm::normalize(glm::vec3(across(random), across(random), across(random))));
            const glm::mat4 clip = projection * modelview;
            const std::vector<GLuint> keep = kept(clip, viewport, s.vertices, s.corners);
            std::vector<bool> isKept(s.corners.size() / 3, false);
            for (std::size_t k = 0, t = 0; k < keep.size(); k += 3) {
                while (s.corners[3 * t] != keep[k] || s.corners[3 * t + 1] != keep[k + 1]
                       || s.corners[3 * t + 2] != keep[k + 2])
                    ++t;
                isKept[t++] = true;
            }
            for (std::size_t t = 0; t < isKept.size(); ++t) {
                if (isKept[t])
                    continue;
                const glm::vec3 corners[3] = {s.vertices[s.corners[3 * t]].position,
                                              s.vertices[s.corners[3 * t + 1]].position,
                                              s.vertices[s.corners[3 * t + 2]].position};
                ASSERT_FALSE(holdsCentre(glm::dmat4(projection) * glm::dmat4(modelview), viewport, corners, 1.0 / 32))
                    << "triangle " << t << " of view " << view;
                ++left;
            }
            all += isKept.size();
        }
        EXPECT_GT(left, all / 2) << "most of a sphere's triangles face away or light no centre";
    }
}

}  // namespace
