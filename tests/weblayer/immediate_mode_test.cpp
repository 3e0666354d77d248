// Immediate mode into the batch, over the recording GL: each mode split into
// the pieces WebGL draws, the vertex whose colour flat shading takes last in
// each; a polygon in one shade as the fan of its simplified outline, or
// nothing where it cannot show; the batch in eye coordinates, one draw
// until the draw state changes; colour material and the spheres; lines
// widened on a canvas of more pixels; a frame that goes nowhere; and what
// the layer refuses, by name.
#include <gtest/gtest.h>

#include <GL/glut.h>

#include <glm/gtc/packing.hpp>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "recording_gl.h"
#include "web/layer/batch.h"
#include "web/layer/projection.h"
#include "web/layer/state.h"

namespace {

using recording::draws;

constexpr GLfloat COLOURS[][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}, {0, 1, 1}};  // one a vertex
// A point at z = 0 has eye depth 100 under the fixture's view, so the tests expect eye z of
// -EYE_DISTANCE for geometry at the origin.
constexpr double EYE_DISTANCE = 100;  // world units from the origin, on +Z

// Each test starts from one known view: 90 degrees high, near 0.1, far 400, looking down -Z at the
// origin. At that distance the view reaches 100 units to each side, so the default radius of 10 is
// well inside it.
class ImmediateMode : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The reset has to come first: gluPerspective and gluLookAt multiply onto the current
        // matrix, and the eye positions expected below hold only if both start from the identity.
        // Some tests call SetUp again for each case, which relies on this too.
        recording::reset();
        glMatrixMode(GL_PROJECTION);
        gluPerspective(90, 1, 0.1, 400);
        // The mode is left at modelview, so a test's own glTranslatef or gluLookAt moves objects
        // and not the projection.
        glMatrixMode(GL_MODELVIEW);
        gluLookAt(0, 0, EYE_DISTANCE, 0, 0, 0, 0, 1, 0);
    }

    // A primitive of n vertices round the origin, each in its own colour
    // (or all in one), then the batch handed over.
    static void drawRound(GLenum mode, int n, bool oneShade = false, double radius = 10, double z = 0)
    {
        addRound(mode, n, oneShade, radius, z);
        flushBatch();
    }

    // Adds the primitive without handing over the batch, so that a test can gather several and see
    // which of them share a draw.
    static void addRound(GLenum mode, int n, bool oneShade = false, double radius = 10, double z = 0)
    {
        glBegin(mode);
        for (int i = 0; i < n; ++i) {
            // The colour is set before its vertex, since glVertex3f takes the colour current at
            // that moment. The five colours repeat, so vertex 5 is red again like vertex 0.
            const GLfloat* c = COLOURS[oneShade ? 0 : i % 5];
            glColor3f(c[0], c[1], c[2]);
            // Vertex 0 lies on +X and the rest follow counter-clockwise as seen from the eye: for
            // n = 4 and radius 10 they are (10, 0), (0, 10), (-10, 0) and (0, -10).
            const double a = 2 * std::numbers::pi * i / n;
            glVertex3f(GLfloat(radius * std::cos(a)), GLfloat(radius * std::sin(a)), GLfloat(z));
        }
        glEnd();
    }
};

TEST_F(ImmediateMode, EachModeInPiecesWithTheFlatShadedVertexLast)
{
    struct Case {
        const char* name;
        GLenum mode;
        int vertices;
        GLenum kind;
        std::vector<GLuint> pieces;
    };
    // WebGL takes a flat piece's colour from its last vertex. A fan's triangle (0, i, i + 1)
    // already ends with the vertex whose colour the GL uses, but a GL_POLYGON is coloured by its
    // first vertex, so its triangles are turned to end with 0: (0, 1, 2) becomes (1, 2, 0), which
    // keeps the winding. A loop's closing line runs from the last vertex to 0 and takes the colour
    // of 0.
    const Case cases[] = {
        {"loop of four", GL_LINE_LOOP, 4, GL_LINES, {0, 1, 1, 2, 2, 3, 3, 0}},
        {"loop of two: there and back", GL_LINE_LOOP, 2, GL_LINES, {0, 1, 1, 0}},
        {"fan of five", GL_TRIANGLE_FAN, 5, GL_TRIANGLES, {0, 1, 2, 0, 2, 3, 0, 3, 4}},
        {"polygon of five: the first vertex's colour", GL_POLYGON, 5, GL_TRIANGLES, {1, 2, 0, 2, 3, 0, 3, 4, 0}},
        {"polygon of three", GL_POLYGON, 3, GL_TRIANGLES, {1, 2, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recording::reset();
        glShadeModel(GL_FLAT);
        drawRound(c.mode, c.vertices);
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(draws[0].kind, c.kind);
        EXPECT_EQ(draws[0].indices, c.pieces);
        EXPECT_TRUE(draws[0].state.flatShading);
        // The vertices must not be recoloured to get flat shading; the order of the indices alone
        // chooses the colour. The k % 5 here has to match the one in addRound.
        for (std::size_t k = 0; k < draws[0].vertices.size(); ++k) {
            const GLfloat* colour = COLOURS[k % 5];
            EXPECT_EQ(draws[0].vertices[k].colour, glm::packUnorm4x8(glm::vec4(colour[0], colour[1], colour[2], 1)))
                << "vertex " << k << " keeps its own colour";
        }
    }
}

TEST_F(ImmediateMode, TooFewVerticesDrawNothing)
{
    // Each count is one below the fewest that make a piece: two vertices for a loop, three for a
    // fan or a polygon. The draws pile up over the three calls, so one check at the end covers
    // them.
    drawRound(GL_LINE_LOOP, 1);
    drawRound(GL_TRIANGLE_FAN, 2);
    drawRound(GL_POLYGON, 2);
    EXPECT_TRUE(draws.empty());
}

TEST_F(ImmediateMode, APolygonInOneShadeIsTheFanOfItsSimplifiedOutline)
{
    constexpr int DISC_VERTICES = 721;
    drawRound(GL_POLYGON, DISC_VERTICES, true);
    ASSERT_EQ(draws.size(), 1u);
    const recording::Draw& d = draws[0];
    // The limit is 721 / 4 = 180 in whole numbers, so at least 542 of the vertices must have been
    // dropped.
    EXPECT_LT(d.vertices.size(), DISC_VERTICES / 4u) << "most vertices go";
    // An assertion and not an expectation, because the size is unsigned and the subtraction of 2
    // below would wrap round for a smaller one.
    ASSERT_GE(d.vertices.size(), 3u);
    EXPECT_EQ(d.indices.size(), 3 * (d.vertices.size() - 2)) << "a fan";
    for (std::size_t k = 0; k + 2 < d.indices.size(); k += 3) {
        EXPECT_EQ(d.indices[k], 0u) << "about the first vertex";
        const glm::vec3 a = d.vertices[d.indices[k]].position, b = d.vertices[d.indices[k + 1]].position,
                        c = d.vertices[d.indices[k + 2]].position;
        // The eye looks down -Z, so a positive z of the cross product means that the triangle
        // faces the eye. A simplification that reordered or folded the outline would show here.
        EXPECT_GT(glm::cross(b - a, c - a).z, 0) << "wound as the outline, counter-clockwise";
    }
    EXPECT_NEAR(glm::length(d.vertices[0].position - glm::vec3(10, 0, -EYE_DISTANCE)), 0, 1e-4)
        << "the first vertex, in eye coordinates";
}

// Whatever colours are set between glBegin and glEnd, a polygon is in one
// shade when every vertex takes the same one, and only then.
TEST_F(ImmediateMode, APolygonIsInOneShadeWhenEveryVertexTakesOneColour)
{
    constexpr int DISC_VERTICES = 721;
    constexpr int MIDDLE = DISC_VERTICES / 2;
    // packUnorm4x8 puts the first component in the lowest byte, so RED is 0xff0000ff and GREEN is
    // 0xff00ff00.
    const std::uint32_t RED = glm::packUnorm4x8(glm::vec4(1, 0, 0, 1)), GREEN = glm::packUnorm4x8(glm::vec4(0, 1, 0, 1));
    struct Case {
        const char* name;
        // The entries must be in ascending order of vertex, as the loop below walks them once.
        // Entries with the same vertex are applied in turn, so the last of them is what the vertex
        // takes. DISC_VERTICES as the vertex means after the last one, still before glEnd.
        std::vector<std::pair<int, std::uint32_t>> colours;  // before vertex k, this colour
        bool oneShade;
        std::uint32_t first, last;  // the first and the last vertex's colour drawn
    };
    // Red is current at glBegin in every case. In the last case vertex 720 takes green and red
    // returns only afterwards, so the polygon is not in one shade although it begins and ends with
    // red current.
    const Case cases[] = {
        {"set before the first vertex", {{0, GREEN}}, true, GREEN, GREEN},
        {"changed and changed back before a vertex takes it", {{0, GREEN}, {0, RED}}, true, RED, RED},
        {"set again to the same between vertices", {{MIDDLE, RED}}, true, RED, RED},
        {"changed after the last vertex", {{DISC_VERTICES, GREEN}}, true, RED, RED},
        {"changed back before the next vertex", {{MIDDLE, GREEN}, {MIDDLE, RED}}, true, RED, RED},
        {"changed between vertices", {{MIDDLE, GREEN}}, false, RED, GREEN},
        {"changed at the last vertex", {{DISC_VERTICES - 1, GREEN}, {DISC_VERTICES, RED}}, false, RED, GREEN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        glColor3f(1, 0, 0);
        glBegin(GL_POLYGON);
        auto next = c.colours.begin();
        // The loop runs one pass beyond the last vertex: that pass sets the colours listed for
        // DISC_VERTICES but gives no vertex.
        for (int i = 0; i <= DISC_VERTICES; ++i) {
            for (; next != c.colours.end() && next->first == i; ++next) {
                const glm::vec4 colour = glm::unpackUnorm4x8(next->second);
                glColor3f(colour.r, colour.g, colour.b);
            }
            const double a = 2 * std::numbers::pi * i / DISC_VERTICES;
            if (i < DISC_VERTICES)
                glVertex3f(GLfloat(10 * std::cos(a)), GLfloat(10 * std::sin(a)), 0);
        }
        glEnd();
        flushBatch();
        ASSERT_EQ(draws.size(), 1u);
        const std::vector<Vertex>& v = draws[0].vertices;
        // Compares two truths, so a case fails both when a polygon in one shade is not simplified
        // and when one of several colours loses its vertices.
        EXPECT_EQ(v.size() < DISC_VERTICES / 4u, c.oneShade) << v.size() << " vertices drawn";
        EXPECT_EQ(v.front().colour, c.first);
        EXPECT_EQ(v.back().colour, c.last);
    }
}

// Every vertex of a long primitive is kept, however many; one outside
// glBegin/glEnd, and glEnd itself there, do nothing.
TEST_F(ImmediateMode, EveryVertexBetweenGlBeginAndGlEndIsKeptAndNoneOutside)
{
    constexpr int LONG_LOOP = 5000;  // vertices, more than the layer first has room for
    glVertex3f(1, 2, 3);
    glEnd();
    glBegin(GL_LINE_LOOP);
    // The points lie on one straight line and most are far outside the view, 100 units to each
    // side, yet each must reach the draw: a loop is neither simplified nor culled as a polygon may
    // be.
    for (int i = 0; i < LONG_LOOP; ++i)
        glVertex3f(GLfloat(i), 0, 0);
    glEnd();
    glVertex3f(1, 2, 3);
    glEnd();
    flushBatch();
    ASSERT_EQ(draws.size(), 1u);
    const std::vector<Vertex>& v = draws[0].vertices;
    ASSERT_EQ(v.size(), std::size_t(LONG_LOOP));
    for (int i = 0; i < LONG_LOOP; ++i)
        ASSERT_EQ(v[i].position, glm::vec3(i, 0, -EYE_DISTANCE)) << "vertex " << i;
}

// A frame that goes nowhere (a replay's on its way) draws nothing, though
// its vertices, its colours between glBegin and glEnd and its glEnd come as
// in any frame; the colour it leaves is the next seen frame's.
TEST_F(ImmediateMode, AFrameThatGoesNowhereDrawsNothingAndKeepsItsColour)
{
    layer.unseen = true;
    addRound(GL_LINE_LOOP, 5);
    addRound(GL_POLYGON, 12, true);
    glColor3f(0, 1, 1);
    glBegin(GL_TRIANGLE_FAN);
    glVertex3f(0, 0, 0);
    glColor3f(1, 1, 0);
    glVertex3f(1, 0, 0);
    glEnd();
    // Handed over while the frame is still unseen; the flag is cleared only after this, so
    // anything wrongly gathered above would have to show in one of the checks below.
    flushBatch();
    layer.unseen = false;
    EXPECT_TRUE(draws.empty());
    glBegin(GL_TRIANGLE_FAN);
    // No colour is set here, so the vertices show what the unseen frame left: the yellow set
    // inside its last glBegin, not the cyan set before it. The points (0, 0), (1, 1) and (2, 4)
    // are not in line, so the triangle has an area.
    for (int i = 0; i < 3; ++i)
        glVertex3f(GLfloat(i), GLfloat(i * i), 0);
    glEnd();
    flushBatch();
    ASSERT_EQ(draws.size(), 1u);
    ASSERT_EQ(draws[0].vertices.size(), 3u);
    EXPECT_EQ(draws[0].vertices[0].colour, glm::packUnorm4x8(glm::vec4(1, 1, 0, 1)));
}

// A vertex takes the current colour to the nearest byte, each component
// clamped to 0 to 1 and halves rounded up, whatever colour came before it.
TEST_F(ImmediateMode, AVertexTakesTheCurrentColourToTheNearestByte)
{
    struct Case {
        const char* name;
        glm::vec3 before, colour;         // set one after the other
        std::uint8_t red, green, blue;    // the vertex's bytes
    };
    // The bytes are 255 times the component, rounded: 0.5 gives 127.5 and so 128, 0.25 gives 63.75
    // and so 64, 0.998 gives 254.49 and so 254, and 0.999 gives 254.745 and so 255. The earlier
    // colour matters because a conversion that reuses a previous result must still notice one
    // changed component.
    const Case cases[] = {
        {"out of range, set twice", {-1, -1, -1}, {-1, -1, -1}, 0, 0, 0},
        {"a half after black", {0, 0, 0}, {0.5f, 0.5f, 0.5f}, 128, 128, 128},
        {"clamped, after a half", {0.5f, 0.5f, 0.5f}, {-1, 2, 0.2f}, 0, 255, 51},
        {"the same again", {0.25f, 0.75f, 1}, {0.25f, 0.75f, 1}, 64, 191, 255},
        {"one component changed", {0.25f, 0.75f, 1}, {0.25f, 0.75f, 0}, 64, 191, 0},
        {"minus zero after zero", {0, 0, 0}, {-0.0f, 0, 0}, 0, 0, 0},
        {"near the ends of the bytes", {1, 1, 1}, {0.004f, 0.998f, 0.999f}, 1, 254, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        glColor3f(c.before.r, c.before.g, c.before.b);
        glBegin(GL_LINE_LOOP);
        glVertex3f(0, 0, 0);
        glColor3f(c.colour.r, c.colour.g, c.colour.b);
        glVertex3f(1, 0, 0);
        glEnd();
        flushBatch();
        ASSERT_EQ(draws.size(), 1u);
        // The second vertex is the one given after the change of colour; the first still carries
        // the colour before it.
        const std::uint32_t bytes = draws[0].vertices.back().colour;
        EXPECT_EQ(bytes & 0xff, c.red);
        EXPECT_EQ(bytes >> 8 & 0xff, c.green);
        EXPECT_EQ(bytes >> 16 & 0xff, c.blue);
        // glColor3f sets alpha to 1, hence a full top byte.
        EXPECT_EQ(bytes >> 24, 255u);
    }
}

TEST_F(ImmediateMode, APolygonThatCannotShowDrawsNothingAndOneNearTheEyeGoesWhole)
{
    // At z = -600 the polygon is 700 from the eye, past the far plane at 400.
    drawRound(GL_POLYGON, 12, true, 10, -600);  // beyond the far plane
    EXPECT_TRUE(draws.empty());
    glBegin(GL_POLYGON);  // reaching behind the eye: the GL must clip it
    // The eye is at z = 100, so two corners are 10 in front of it and two are 10 behind. Points
    // behind the eye have no proper place in the window, so the outline cannot be judged there and
    // both triangles of the quadrilateral must be passed on.
    const GLfloat corners[][2] = {{-5, 90}, {5, 90}, {5, 110}, {-5, 110}};
    for (const auto& corner : corners)
        glVertex3f(corner[0], 0, corner[1]);
    glEnd();
    flushBatch();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].indices.size(), 3u * 2);
}

TEST_F(ImmediateMode, OneDrawUntilTheDrawStateChanges)
{
    addRound(GL_TRIANGLE_FAN, 4);
    // A change of modelview does not split the batch, because its vertices are already in eye
    // coordinates; the second fan joins the first with its own matrix applied.
    glTranslatef(0, 5, 0);
    glBegin(GL_TRIANGLE_FAN);
    for (int i = 0; i < 4; ++i)
        glVertex3f(GLfloat(i), 0, 0);
    glEnd();
    glEnable(GL_LIGHTING);
    addRound(GL_TRIANGLE_FAN, 4);
    // There is no flushBatch here: the clear itself has to hand over the waiting batch first, or
    // it would wipe out what should be drawn after it.
    glClear(GL_COLOR_BUFFER_BIT);
    ASSERT_EQ(draws.size(), 3u) << "two fans under one state, one under another, then the clear";
    EXPECT_FALSE(draws[0].state.lighting);
    EXPECT_EQ(draws[0].vertices.size(), 8u);
    // The first fan of four gives two triangles, indices 0 to 5, so index 6 opens the second fan,
    // whose vertices start at 4.
    EXPECT_EQ(draws[0].indices[6], 4u) << "the second fan's own vertices";
    EXPECT_EQ(draws[0].vertices[4].position, glm::vec3(0, 5, -EYE_DISTANCE)) << "under its own modelview";
    EXPECT_TRUE(draws[1].state.lighting);
    EXPECT_EQ(draws[1].vertices.size(), 4u) << "the next batch holds its own vertices alone";
    EXPECT_EQ(draws[1].indices, std::vector<GLuint>(draws[0].indices.begin(), draws[0].indices.begin() + 6))
        << "numbered from its own first, as the first fan was";
    EXPECT_EQ(draws[2].kind, 0u) << "the clear, after what was drawn before it";
}

TEST_F(ImmediateMode, ColourMaterialAndTheSpheresTakeTheCurrentColour)
{
    glEnable(GL_LIGHTING);
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_LIGHT1);
    glEnable(GL_DEPTH_TEST);
    glColor3d(1, 0.5, 0);
    const std::uint32_t orange = glm::packUnorm4x8(glm::vec4(1, 0.5f, 0, 1));
    // Small, large, small: with the depth test on, the order of opaque spheres does not affect the
    // picture, so the two small ones may be drawn together ahead of the large one.
    glutSolidSphere(1, 5, 5);
    glutSolidSphere(20, 50, 50);
    glutSolidSphere(1, 5, 5);
    flushBatch();
    ASSERT_EQ(draws.size(), 3u) << "each sphere an instance of its kept mesh";
    for (const recording::Draw& d : draws) {
        EXPECT_TRUE(d.state.lighting && d.state.colourMaterial && (d.state.lightsOn & 1 << 1));
        for (const Vertex& v : d.vertices)
            ASSERT_EQ(v.colour, orange);
        EXPECT_TRUE(d.kept);
        // A kept mesh is not moved into eye coordinates as the batch is; the modelview goes with
        // each instance instead.
        EXPECT_EQ(d.modelview, layer.modelview.back());
    }
    // A sphere of 5 slices and 5 stacks has a grid of 6 x 6 vertices, and one of 50 and 50 has 51
    // x 51.
    EXPECT_EQ(draws[0].vertices.size(), 6u * 6) << "the small mesh's two instances, under the depth test, together";
    EXPECT_EQ(draws[1].vertices.size(), 6u * 6);
    EXPECT_EQ(draws[2].vertices.size(), 51u * 51);
}

TEST_F(ImmediateMode, UnsetLightsHaveTheGLsDefaults)
{
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_LIGHT3);
    // Something has to be drawn, as the lights are read from the state recorded with a draw.
    glutSolidSphere(1, 5, 5);
    flushBatch();
    ASSERT_EQ(draws.size(), 1u);
    const Light& zero = draws[0].state.lights[0];
    const Light& three = draws[0].state.lights[3];
    const glm::vec4 black(0, 0, 0, 1), white(1), ahead(0, 0, 1, 0);
    EXPECT_EQ(zero.ambient, black);
    EXPECT_EQ(zero.diffuse, white) << "light 0 lights white";
    EXPECT_EQ(zero.specular, white);
    EXPECT_EQ(three.diffuse, black) << "every other light is black";
    EXPECT_EQ(three.specular, black);
    for (const Light* l : {&zero, &three})
        EXPECT_EQ(l->position, ahead) << "from the eye's side, at infinity";
}

TEST_F(ImmediateMode, ASphereOutOfViewDrawsNothing)
{
    const float d = float(EYE_DISTANCE);
    // The spheres have radius 2. The second is centred 5 behind the eye; the third is 300 up at a
    // depth of 100, where the view ends at 100. The first and last are in view, at depths 100 and
    // 80.
    const glm::vec3 places[] = {{0, 0, 0}, {0, 0, d + 5}, {0, 3 * d, 0}, {0, 0, 20}};
    for (const glm::vec3& place : places) {
        glPushMatrix();
        glTranslatef(place.x, place.y, place.z);
        glutSolidSphere(2, 5, 5);
        glPopMatrix();
    }
    flushBatch();
    ASSERT_EQ(draws.size(), 2u) << "behind the eye and beside the view: none";
    EXPECT_EQ(draws[0].modelview[3].z, -d);
    EXPECT_EQ(draws[1].modelview[3].z, 20 - d);
}

TEST(Projection, APointIsPlacedInTheWindowToTheLastBitAsItsClipPoint)
{
    // The seed is fixed, so each run tries the same matrix and points.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> coordinate(-60, 60);
    Projection p{glm::dmat4(1), {305.5, 198.5}};
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row)
            p.clip[column][row] = 0.1 + 0.01234567 * coordinate(random);  // every entry in every sum
    for (int k = 0; k < 1000; ++k) {  // many whose sums would round otherwise in another order
        const glm::vec3 v(coordinate(random), coordinate(random), coordinate(random));
        // Compared with == and no tolerance: the two functions must agree exactly, so
        // placeInWindow has to keep the order of additions that the full matrix product uses.
        const WindowPoint expected = toWindow(p, p.clip * glm::dvec4(v, 1)), placed = placeInWindow(p, v);
        ASSERT_TRUE(placed.x == expected.x && placed.y == expected.y) << v.x << ", " << v.y << ", " << v.z;
    }
}

TEST_F(ImmediateMode, WithoutTheDepthTestDrawsKeepTheirOrder)
{
    // With no depth test a later draw covers an earlier one, so the first and last spheres must
    // not be joined although they share a mesh, and the batched polygon must go out between the
    // kept meshes.
    glutSolidSphere(1, 5, 5);
    drawRound(GL_POLYGON, 5, true);
    glutSolidSphere(2, 5, 5);
    glutSolidSphere(1, 5, 5);
    flushBatch();
    ASSERT_EQ(draws.size(), 4u);
    EXPECT_TRUE(draws[0].kept);
    EXPECT_FALSE(draws[1].kept) << "the polygon between the spheres";
    EXPECT_EQ(draws[2].vertices[1].position.z, 2.0f * draws[3].vertices[1].position.z) << "the larger sphere first";
}

TEST_F(ImmediateMode, TheBatchCarriesNormalsIntoEyeCoordinates)
{
    glLoadIdentity();
    // From here object +X becomes eye +Z, so a normal left in object coordinates would differ from
    // the expected one.
    gluLookAt(EYE_DISTANCE, 0, 0, 0, 0, 0, 0, 1, 0);  // looking down -X: object +X faces the eye
    glutSolidSphere(1, 4, 2);
    flushBatch();
    ASSERT_EQ(draws.size(), 1u);
    for (const Vertex& v : draws[0].vertices) {
        const glm::vec3 eye(draws[0].modelview * glm::vec4(v.position, 1)), normal = draws[0].normalMatrix * v.normal;
        // Taking away the sphere's centre in eye coordinates leaves the point's offset along the
        // eye's axes: object (1, 0, 0) is at eye (0, 0, -99), which gives (0, 0, 1).
        const glm::vec3 object = (eye - glm::vec3(0, 0, -EYE_DISTANCE));
        // Single-precision numbers near 100 are about 7.6e-6 apart, so the tolerance allows little
        // more than one such step.
        EXPECT_NEAR(glm::length(normal - object), 0, 1e-5) << "a unit sphere's normal is its point";
    }
}

TEST_F(ImmediateMode, LinesWidenOnACanvasOfMorePixels)
{
    // Two canvas pixels to each window unit, so a line has to be drawn as a quad to keep its
    // width.
    layer.viewport = 2 * layer.window;
    drawRound(GL_LINE_LOOP, 4);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].kind, GLenum(GL_TRIANGLES));
    // The loop of four has four lines with the closing one, each of six corners that are not
    // shared: 24 vertices.
    EXPECT_EQ(draws[0].vertices.size(), 4u * 6) << "two triangles a line";
}

// EXPECT_DEATH runs its statement in a child process and matches the text against its standard
// error, so one refusal does not stop the next from being tried.
TEST(ImmediateModeRefuses, WhatItCannotDrawByName)
{
    const GLfloat direction[4] = {0, 0, -1, 0};
    EXPECT_DEATH(glBegin(GL_QUADS), "glBegin mode 0x0007 is not drawn on the web");
    EXPECT_DEATH(glEnable(GL_FOG), "glEnable 0x0b60 is not drawn on the web");
    EXPECT_DEATH(glLightfv(GL_LIGHT1, GL_SPOT_DIRECTION, direction), "glLightfv 0x1204 is not drawn");
    EXPECT_DEATH(glMaterialfv(GL_FRONT, GL_COLOR_INDEXES, direction), "glMaterialfv 0x1603 is not drawn");
    EXPECT_DEATH(glMatrixMode(GL_TEXTURE), "glMatrixMode 0x1702 is not drawn");
}

}  // namespace
