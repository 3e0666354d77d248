// ringspin's GL set-up and frame: the call structure, the ring colour bands,
// exact vertices at rest and while turned, and the degenerate vertex counts.
#include <GL/glut.h>

#include <climits>
#include <cmath>
#include <numbers>
#include <set>

#include "ringspin_fixture.h"

using glrec::B;
using glrec::call;
using glrec::Call;
using glrec::E;

using SceneTest = RingspinTest;

constexpr Colour ORANGE{1, 0.5f, 0}, RED{1, 0, 0}, YELLOW{1, 1, 0}, GREEN{0, 1, 0}, CYAN{0, 1, 1},
    BLUE{0, 0, 1}, MAGENTA{1, 0, 1}, GREY{0.5f, 0.5f, 0.5f}, WHITE{1, 1, 1};

TEST_F(SceneTest, InitSceneLoadsTheProjectionAndLeavesItSelected)
{
    initScene();
    EXPECT_CALLS((std::vector<Call>{
                     call("glClearColor", 0.0f, 0.0f, 0.0f, 0.0f),
                     call("glShadeModel", E{GL_FLAT}),
                     call("glMatrixMode", E{GL_PROJECTION}),
                     call("glLoadIdentity"),
                     call("gluPerspective", 90.0, 1.0, 0.1, 200.0),
                 }),
                 glrec::calls);
}

// The whole frame, call by call in name, with the fixed calls in full.
TEST_F(SceneTest, FrameClearsLooksDrawsRingsThenDiscsAndSwaps)
{
    const std::vector<Call> stream = frame();

    std::vector<std::string> expectedNames = {"glClear", "glMatrixMode", "glLoadIdentity", "gluLookAt"};
    for (int k = 0; k < RING_COUNT; ++k) {
        expectedNames.push_back("glBegin");
        for (int i = 0; i < VERTICES; ++i) {
            expectedNames.push_back("glColor3f");
            expectedNames.push_back("glVertex3f");
        }
        expectedNames.push_back("glEnd");
    }
    for (int k = 0; k < DISC_COUNT; ++k) {
        expectedNames.push_back("glColor3f");
        expectedNames.push_back("glBegin");
        expectedNames.insert(expectedNames.end(), VERTICES, "glVertex3f");
        expectedNames.push_back("glEnd");
    }
    expectedNames.push_back("glFlush");
    expectedNames.push_back("glutSwapBuffers");
    ASSERT_EQ(glrec::names(stream), expectedNames);
    ASSERT_EQ(stream.size(), size_t(FRAME_CALLS));

    EXPECT_TRUE(glrec::callsAt(stream, 0,
                               {call("glClear", B{GL_COLOR_BUFFER_BIT}), call("glMatrixMode", E{GL_MODELVIEW}),
                                call("glLoadIdentity"),
                                call("gluLookAt", 0.0, 0.0, 90.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0)}));
    for (int k = 0; k < RING_COUNT; ++k) {
        ASSERT_TRUE(glrec::callsAt(stream, ringAt(k), {call("glBegin", E{GL_LINE_LOOP})}));
        ASSERT_TRUE(glrec::callsAt(stream, ringAt(k) + RING_CALLS - 1, {call("glEnd")}));
    }
    const Colour discColours[DISC_COUNT] = {YELLOW, RED, GREEN, BLUE, MAGENTA, CYAN};
    for (int k = 0; k < DISC_COUNT; ++k)
        ASSERT_TRUE(glrec::callsAt(stream, discAt(k),
                                   {colourCall(discColours[k]), call("glBegin", E{GL_TRIANGLE_FAN})}));
    EXPECT_TRUE(glrec::callsAt(stream, FRAME_CALLS - 2, {call("glFlush"), call("glutSwapBuffers")}));
}

// Band edges after vertices 39, 75, ..., 327, the same on every ring, with
// band 10 the grey of band 8.
TEST_F(SceneTest, EveryRingHasTenBandsOfTheRightLengths)
{
    const struct {
        int length;
        Colour colour;
    } bands[] = {{40, ORANGE}, {36, RED},     {36, YELLOW}, {36, GREEN}, {36, CYAN},
                 {36, BLUE},   {36, MAGENTA}, {36, GREY},   {36, WHITE}, {32, GREY}};

    const std::vector<Call> stream = frame();
    for (int k = 0; k < RING_COUNT; ++k) {
        SCOPED_TRACE(testing::Message() << "ring " << k + 1);
        const std::vector<Call> ring(stream.begin() + long(ringAt(k)), stream.begin() + long(ringAt(k) + RING_CALLS));
        const std::vector<Call> colours = glrec::only(ring, {"glColor3f"});
        ASSERT_EQ(colours.size(), size_t(VERTICES));
        size_t i = 0;
        for (const auto& band : bands) {
            for (int v = 0; v < band.length; ++v, ++i)
                ASSERT_EQ(colours[i], colourCall(band.colour)) << "vertex " << i;
        }
    }
}

// At spinAngle 0 vertex 0 of each ring is at (radius, 0, level) in orange,
// and each disc's first vertex on its rim at (x + radius, 0, level).
TEST_F(SceneTest, FirstFrameStartsEveryRingAndDiscOnThePlusXSide)
{
    const struct {
        float radius, level;
    } rings[] = {{5, 20}, {10, 15}, {20, 10}, {35, 5}, {50, 1}};
    const struct {
        float rimX, level;
    } discs[] = {{2, 25}, {7, 20}, {12.5f, 15}, {24, 10}, {40, 5}, {57, 1}};

    const std::vector<Call> stream = frame();
    for (int k = 0; k < RING_COUNT; ++k)
        ASSERT_TRUE(glrec::callsAt(stream, ringAt(k) + 1,
                                   {colourCall(ORANGE), call("glVertex3f", rings[k].radius, 0.0f, rings[k].level)}))
            << "ring " << k + 1;
    for (int k = 0; k < DISC_COUNT; ++k)
        ASSERT_TRUE(glrec::callsAt(stream, discVertexAt(k, 0), {call("glVertex3f", discs[k].rimX, 0.0f, discs[k].level)}))
            << "disc " << k + 1;

    // Every vertex stays in its object's plane.
    for (int k = 0; k < RING_COUNT; ++k)
        for (int i = 0; i < VERTICES; ++i)
            ASSERT_EQ(stream[ringVertexAt(k, i)].args[2].number, rings[k].level) << "ring " << k + 1 << " vertex " << i;
    for (int k = 0; k < DISC_COUNT; ++k)
        for (int i = 0; i < VERTICES; ++i)
            ASSERT_EQ(stream[discVertexAt(k, i)].args[2].number, discs[k].level) << "disc " << k + 1 << " vertex " << i;
}

// One vertex of every ring and disc at spinAngle 123.456f, worked out by hand
// in double precision with each single-precision value rounded where the
// scene rounds it. Each row would change if the ring's product spinAngle x
// spinFactor were rounded to float, 0.1f or 0.05f were taken as doubles, the
// disc angle were linear, its rim point or rotation s were left unrounded,
// its rim cosine and sine were kept in single precision, the products of the
// rotation were rounded, or the disc turned about its own centre.
TEST_F(SceneTest, TurnedFrameHitsWorkedVerticesExactly)
{
    const struct {
        const char* object;
        size_t at;
        float x, y, z;
    } rows[] = {
        {"ring 1 vertex 2", ringVertexAt(0, 2), -2.83146834f, -4.12101793f, 20},
        {"ring 2 vertex 2", ringVertexAt(1, 2), 4.81048632f, -8.76693916f, 15},
        {"ring 3 vertex 2", ringVertexAt(2, 2), 17.3859234f, -9.88583088f, 10},
        {"ring 4 vertex 1", ringVertexAt(3, 1), 34.2790756f, -7.06716967f, 5},
        {"ring 5 vertex 1", ringVertexAt(4, 1), 49.7842484f, -4.63990831f, 1},
        {"disc 1 vertex 3", discVertexAt(0, 3), -0.923255026f, -1.77414775f, 25},
        {"disc 2 vertex 29", discVertexAt(1, 29), -0.982748449f, -4.21113491f, 20},
        {"disc 3 vertex 5", discVertexAt(2, 5), 6.46499205f, -10.4770842f, 15},
        {"disc 4 vertex 165", discVertexAt(3, 165), 13.1384764f, -11.4104338f, 10},
        {"disc 5 vertex 79", discVertexAt(4, 79), 32.5767822f, -2.91847348f, 5},
        {"disc 6 vertex 29", discVertexAt(5, 29), 46.7734299f, 0.852788687f, 1},
    };

    spinAngle = 123.456f;
    const std::vector<Call> stream = frame();
    for (const auto& row : rows)
        EXPECT_TRUE(glrec::callsAt(stream, row.at, {call("glVertex3f", row.x, row.y, row.z)})) << row.object;
}

// A quarter turn carries ring 1's vertex 0 and disc 2 counter-clockwise
// about the world origin: disc 2's rim point (7, 0) goes to (0, 7), where a
// turn about its own centre (5, 0) would have put it at (5, 2).
TEST_F(SceneTest, SpinTurnsAboutTheWorldZAxis)
{
    spinAngle = 1.57079637f;  // pi / 2 in single precision
    const std::vector<Call> stream = frame();
    const struct {
        const char* object;
        size_t at;
        float x, y;
    } rows[] = {
        {"ring 1 vertex 0", ringVertexAt(0, 0), -2.18556949e-07f, 5},
        {"disc 1 vertex 0", discVertexAt(0, 0), -8.74227766e-08f, 2},
        {"disc 2 vertex 0", discVertexAt(1, 0), -3.05979711e-07f, 7},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.object);
        EXPECT_EQ(stream[row.at].args[0].number, row.x);
        EXPECT_EQ(stream[row.at].args[1].number, row.y);
    }
}

// The rotation's cosine and sine are the double functions of the rounded
// angle s, rounded; the float functions differ by one unit in the last place
// at these angles. Disc 1's vertex 0 is the rim point (2, 0), so it shows
// 2 cos s and 2 sin s exactly.
TEST_F(SceneTest, RotationUsesDoubleCosineAndSineOfTheRoundedAngle)
{
    const struct {
        float spin, x, y;
    } cases[] = {
        {0x1.000026p+0f, 0x1.14a242p+0f, 0x1.aed572p+0f},  // cosf gives 0x1.14a24p-1
        {0x1.000064p+0f, 0x1.14a1d8p+0f, 0x1.aed5b4p+0f},  // sinf gives 0x1.aed5b6p-1
    };
    for (const auto& c : cases) {
        spinAngle = c.spin;
        EXPECT_TRUE(glrec::callsAt(frame(), discVertexAt(0, 0), {call("glVertex3f", c.x, c.y, 25.0f)}))
            << "spinAngle " << c.spin;
    }
}

// The quadratic disc angle: vertex i of the centred disc points at i squared
// degrees modulo 360, drifting back by at most about 0.11 degree, so the 360
// vertices fall on 36 directions.
TEST_F(SceneTest, DiscVerticesFallOnThirtySixDirections)
{
    const std::vector<Call> stream = frame();
    std::set<long> directions;
    for (int i = 0; i < VERTICES; ++i) {
        const Call& v = stream[discVertexAt(0, i)];
        const double degrees = std::atan2(v.args[1].number, v.args[0].number) * 180 / std::numbers::pi;
        const double expected = double((i * i) % 360);
        const double drift = std::remainder(expected - degrees, 360.0);
        EXPECT_GE(drift, -1e-4) << "vertex " << i;
        EXPECT_LE(drift, 0.12) << "vertex " << i;
        directions.insert(std::lround(std::fmod(degrees + 360, 360.0)) % 360);
    }
    EXPECT_EQ(directions.size(), 36u);
}

// Four-vertex loops about the centre (1, 2) at level 3. The ring, turned by
// spinAngle 2 x spinFactor 0.5 = 1 radian, steps a quarter turn (1.570795)
// per vertex; the disc's quadratic angles 0, 1.570795, 6.28318 and 14.137155
// bring vertex 2 back to the start of the rim and vertex 3 to the top.
TEST_F(SceneTest, FourVertexLoopsAtAnOffsetCentre)
{
    spinAngle = 2;
    drawRing(1, 2, 3, 10, 4, 0.5f);
    EXPECT_CALLS((std::vector<Call>{
                     call("glVertex3f", 6.40302324f, 10.41471f, 3.0f),
                     call("glVertex3f", -7.41470289f, 7.40303421f, 3.0f),
                     call("glVertex3f", -4.40304518f, -6.41469574f, 3.0f),
                     call("glVertex3f", 9.41468811f, -3.40305662f, 3.0f),
                 }),
                 glrec::only(glrec::take(), {"glVertex3f"}));
    spinAngle = 0;
    drawSpinDisc(1, 2, 3, 10, 4, 1);
    EXPECT_CALLS((std::vector<Call>{
                     call("glBegin", E{GL_TRIANGLE_FAN}),
                     call("glVertex3f", 11.0f, 2.0f, 3.0f),
                     call("glVertex3f", 1.00001323f, 12.0f, 3.0f),
                     call("glVertex3f", 11.0f, 1.99994695f, 3.0f),
                     call("glVertex3f", 1.00011945f, 12.0f, 3.0f),
                     call("glEnd"),
                 }),
                 glrec::take());
}

// Ten vertices hit every band edge of p = (i * 100) / n: 0 and 10 orange,
// then one vertex per band.
TEST_F(SceneTest, RingBandTestsIncludeTheirUpperValue)
{
    drawRing(1, 2, 3, 10, 10, 1);
    const std::vector<Call> colours = glrec::only(glrec::calls, {"glColor3f"});
    const Colour expected[] = {ORANGE, ORANGE, RED, YELLOW, GREEN, CYAN, BLUE, MAGENTA, GREY, WHITE};
    ASSERT_EQ(colours.size(), 10u);
    for (size_t i = 0; i < colours.size(); ++i)
        ASSERT_EQ(colours[i], colourCall(expected[i])) << "vertex " << i;
    EXPECT_TRUE(glrec::callsAt(glrec::calls, 0,
                               {call("glBegin", E{GL_LINE_LOOP}), colourCall(ORANGE), call("glVertex3f", 11.0f, 2.0f, 3.0f)}));
}

TEST_F(SceneTest, BandValueIsTruncatedAndCannotOverflow)
{
    const struct {
        int i, n, p;
    } cases[] = {
        {0, 360, 0},   {39, 360, 10}, {40, 360, 11},  {327, 360, 90}, {328, 360, 91},
        {359, 360, 99}, {0, 1, 0},    {1, 3, 33},
        // 21,474,837 x 100 overflows 32 bits; wrapped, p would be -99 (orange).
        {21474837, 21474838, 99}, {INT_MAX - 1, INT_MAX, 99},
    };
    for (const auto& c : cases)
        EXPECT_EQ(bandValue(c.i, c.n), c.p) << c.i << " of " << c.n;
}

TEST_F(SceneTest, DiscSetsNoColourOfItsOwn)
{
    drawSpinDisc(0, 0, 0, 1, 12, 1);
    EXPECT_EQ(glrec::count(glrec::calls, "glColor3f"), 0);
    EXPECT_EQ(glrec::count(glrec::calls, "glVertex3f"), 12);
}

TEST_F(SceneTest, NoVerticesGiveAnEmptyBeginEndPair)
{
    spinAngle = 3;
    for (int n : {0, -1, -360, INT_MIN}) {
        SCOPED_TRACE(testing::Message() << "n = " << n);
        drawRing(1, 2, 3, 4, n, 1);
        EXPECT_CALLS((std::vector<Call>{call("glBegin", E{GL_LINE_LOOP}), call("glEnd")}), glrec::take());
        drawSpinDisc(1, 2, 3, 4, n, 1);
        EXPECT_CALLS((std::vector<Call>{call("glBegin", E{GL_TRIANGLE_FAN}), call("glEnd")}), glrec::take());
    }
}
