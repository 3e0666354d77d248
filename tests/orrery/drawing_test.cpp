// orrery's frame: its exact structure, each kind of body at its exact place
// with its own colour and sphere detail, the star polygons vertex by vertex,
// and the moons following Earth.
#include <GL/glut.h>

#include "orrery_fixture.h"

using glrec::B;
using glrec::call;
using glrec::Call;
using glrec::E;

using DrawingTest = OrreryTest;

// The frame, call by call in name, with the fixed calls in full: look-at,
// two clears, 103 spheres, 50 stars each with its own flush, 1000 moons,
// tiltedPlanet, the swap and no other flush.
TEST_F(DrawingTest, FrameDrawsSpheresStarsMoonsThenTiltedPlanet)
{
    buildScene();
    const std::vector<Call> stream = frame();

    const std::vector<std::string> sphere = {"glColor3d", "glPushMatrix", "glTranslatef", "glutSolidSphere",
                                             "glPopMatrix"};
    std::vector<std::string> expectedNames = {"glMatrixMode", "glLoadIdentity", "gluLookAt", "glClear", "glClear"};
    for (int i = 0; i < SPHERE_COUNT; ++i)
        expectedNames.insert(expectedNames.end(), sphere.begin(), sphere.end());
    for (int i = 0; i < STAR_COUNT; ++i) {
        expectedNames.push_back("glBegin");
        expectedNames.push_back("glColor3f");
        expectedNames.insert(expectedNames.end(), STAR_VERTICES, "glVertex3f");
        expectedNames.push_back("glEnd");
        expectedNames.push_back("glFlush");
    }
    for (int i = 0; i < MOON_COUNT + 1; ++i)
        expectedNames.insert(expectedNames.end(), sphere.begin(), sphere.end());
    expectedNames.push_back("glutSwapBuffers");
    ASSERT_EQ(glrec::names(stream), expectedNames);
    ASSERT_EQ(stream.size(), size_t(FRAME_CALLS));

    EXPECT_TRUE(glrec::callsAt(stream, 0,
                               {call("glMatrixMode", E{GL_MODELVIEW}), call("glLoadIdentity"),
                                call("gluLookAt", 0.0, 0.0, 100.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0),
                                call("glClear", B{GL_COLOR_BUFFER_BIT}), call("glClear", B{GL_DEPTH_BUFFER_BIT})}));
    for (int i = 0; i < STAR_COUNT; ++i) {
        SCOPED_TRACE(testing::Message() << "star " << i);
        ASSERT_TRUE(glrec::callsAt(stream, starAt(i), {call("glBegin", E{GL_POLYGON}), call("glColor3f", 1.0f, 1.0f, 1.0f)}));
        ASSERT_TRUE(glrec::callsAt(stream, starAt(i) + STAR_CALLS - 2, {call("glEnd"), call("glFlush")}));
    }
    // Every sphere with its own radius; 50 x 50 but for the moons' 5 x 5.
    for (int i = 0; i < SPHERE_COUNT; ++i)
        ASSERT_EQ(stream[sphereAt(i) + 3], call("glutSolidSphere", spheres[size_t(i)].radius, 50, 50)) << "sphere " << i;
    for (int i = 0; i < MOON_COUNT; ++i)
        ASSERT_EQ(stream[moonAt(i) + 3], call("glutSolidSphere", moons[size_t(i)].radius, 5, 5)) << "moon " << i;
    EXPECT_EQ(stream[TILTED_AT + 3], call("glutSolidSphere", 24.0, 50, 50));
}

// Bodies of each kind at their start angles, taken as radians. The values
// were worked out independently in double precision, each coordinate rounded
// to single precision once; belt body 1 and moon 1000 at Earth's angle 0.3
// would change if the sine and cosine were single precision, and belt body
// 100 if a product were rounded before the end.
TEST_F(DrawingTest, EveryKindOfBodyIsDrawnAtItsExactPlace)
{
    buildScene();
    const std::vector<Call> stream = frame();
    const struct {
        const char* body;
        size_t at;
        std::vector<Call> calls;
    } rows[] = {
        {"Sun", sphereAt(0), bodyCalls(1.0, 0.5, 0, 0, 0, 0, 20, 50)},
        {"Earth", sphereAt(1), bodyCalls(0, 0, 1.0, 50, 0, 0, 10, 50)},
        {"Mars", sphereAt(2), bodyCalls(1.0, 0, 0, -35.84589f, 71.5197296f, 10, 14, 50)},
        {"belt body 1", sphereAt(3), bodyCalls(0.5, 0.1, 0.25, 127.666672f, -18.1945152f, 25.4194145f, 4, 50)},
        {"belt body 100", sphereAt(102), bodyCalls(0.5, 0.1, 0.25, 88.7275848f, -90.7103119f, 27.6227112f, 4, 50)},
        {"moon 1", moonAt(0), bodyCalls(1, 1, 1, 36.835144f, 5.67613554f, 0, 1 / 6.0, 5)},
        {"moon 1000", moonAt(999), bodyCalls(1, 1, 1, 53.6896858f, -12.4730396f, 0, 4 / 6.0, 5)},
        {"tiltedPlanet", TILTED_AT, bodyCalls(0.7, 0.6, 0.4, 0, 160.919403f, -80.6532516f, 24, 50)},
    };
    for (const auto& row : rows)
        EXPECT_TRUE(glrec::callsAt(stream, row.at, row.calls)) << row.body;
}

TEST_F(DrawingTest, SunStaysAtTheOriginWhateverItsAngle)
{
    buildScene();
    for (double angle : {0.0, 1.0, 2.0, 4.0, 359.9}) {
        SCOPED_TRACE(testing::Message() << "angle " << angle);
        spheres[0].angle = angle;
        const std::vector<Call> stream = frame();
        const Call& translate = stream[sphereAt(0) + 2];
        ASSERT_EQ(translate.name, std::string("glTranslatef"));
        for (const glrec::Arg& a : translate.args)
            EXPECT_EQ(a.number, 0.0);  // a zero of either sign
    }
}

// A moon's centre is Earth's position as it is at drawing time plus its own
// circle: moving Earth alone moves every moon and nothing else.
TEST_F(DrawingTest, MoonsCircleEarthWhereItIsNow)
{
    buildScene();
    moons[0].angle = 0;
    moons[0].orbit = 12;
    const std::vector<Call> atStart = frame();
    EXPECT_EQ(atStart[moonAt(0) + 2], call("glTranslatef", 62.0f, 0.0f, 0.0f));
    moons[0] = {53, 0.2275, 1 / 6.0, 14.336385277421718, 1, 1, 1, 0};

    const struct {
        double earthAngle;
        float moon1X, moon1Y, moon1000X, moon1000Y;
    } cases[] = {
        {2.5, -53.2220383f, 35.5997429f, -36.3674965f, 17.4505672f},
        {0.30000000000000004, 34.6019669f, 20.4521465f, 51.4565125f, 2.30297089f},  // three ticks of 0.1
    };
    const std::vector<Call> before = frame();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "Earth at " << c.earthAngle);
        spheres[1].angle = c.earthAngle;
        const std::vector<Call> after = frame();
        EXPECT_EQ(after[moonAt(0) + 2], call("glTranslatef", c.moon1X, c.moon1Y, 0.0f));
        EXPECT_EQ(after[moonAt(999) + 2], call("glTranslatef", c.moon1000X, c.moon1000Y, 0.0f));
        // Only Earth's and the moons' translations differ from the frame at angle 0.
        ASSERT_EQ(after.size(), before.size());
        int moved = 0;
        for (size_t i = 0; i < after.size(); ++i) {
            if (after[i] == before[i])
                continue;
            ASSERT_EQ(after[i].name, std::string("glTranslatef")) << "call " << i;
            ASSERT_TRUE(i == sphereAt(1) + 2 || (i >= moonAt(0) && i < size_t(TILTED_AT))) << "call " << i;
            ++moved;
        }
        EXPECT_EQ(moved, 1 + MOON_COUNT);
    }
}

// A star of radius 2 round (0, 0) in the plane z = 200, from angle 0 to about
// 199 degrees. Vertex 90 would change if the angle step were 3.14159 / 180 in
// double precision, vertex 3 if k x D were not rounded, vertices 41, 50 and
// 194 if the sine and cosine were single precision.
TEST_F(DrawingTest, StarIsHalfADiscOfTwoHundredVertices)
{
    stars = {{0, 0, 100}};
    drawStar(0);
    const std::vector<Call> stream = glrec::take();
    ASSERT_EQ(stream.size(), size_t(STAR_CALLS));
    EXPECT_TRUE(glrec::callsAt(stream, 0, {call("glBegin", E{GL_POLYGON}), call("glColor3f", 1.0f, 1.0f, 1.0f)}));
    EXPECT_TRUE(glrec::callsAt(stream, STAR_CALLS - 2, {call("glEnd"), call("glFlush")}));

    const struct {
        int k;
        float x, y;
    } vertices[] = {
        {0, 2, 0},
        {1, 1.99969542f, 0.0349047817f},
        {3, 1.99725902f, 0.104671828f},
        {41, 1.50941992f, 1.3121171f},
        {50, 1.28557634f, 1.53208792f},
        {90, 2.77360027e-06f, 2},
        {194, -1.94059289f, -0.483838022f},
        {199, -1.89103913f, -0.651130676f},
    };
    for (const auto& v : vertices)
        ASSERT_EQ(stream[size_t(2 + v.k)], call("glVertex3f", v.x, v.y, 200.0f)) << "vertex " << v.k;
    for (int k = 0; k < STAR_VERTICES; ++k)
        ASSERT_EQ(stream[size_t(2 + k)].args[2].number, 200.0) << "vertex " << k;
}

// In the scene the star's centre is its own x and y, only z is doubled.
TEST_F(DrawingTest, SceneStarsKeepXAndYAndDoubleZ)
{
    buildScene();
    const std::vector<Call> stream = frame();
    const struct {
        const char* vertex;
        size_t at;
        float x, y, z;
    } rows[] = {
        {"star 1 vertex 0", starVertexAt(0, 0), -605, -283, -1432},
        {"star 1 vertex 45", starVertexAt(0, 45), -605.585815f, -281.585785f, -1432},
        {"star 1 vertex 199", starVertexAt(0, 199), -608.891052f, -283.651123f, -1432},
        {"star 50 vertex 0", starVertexAt(49, 0), -180, -41, -304},
        {"star 50 vertex 199", starVertexAt(49, 199), -183.891037f, -41.6511307f, -304},
    };
    for (const auto& row : rows)
        EXPECT_EQ(stream[row.at], call("glVertex3f", row.x, row.y, row.z)) << row.vertex;
}

// Drawing reads the holders and writes none of them.
TEST_F(DrawingTest, DrawingChangesNoBody)
{
    buildScene();
    const std::vector<Sphere> spheresBefore = spheres, moonsBefore = moons;
    const Sphere tiltedBefore = tiltedPlanet;
    frame();
    frame();
    for (size_t i = 0; i < spheres.size(); ++i)
        EXPECT_TRUE(sameSphere(spheres[i], spheresBefore[i])) << "sphere " << i;
    for (size_t i = 0; i < moons.size(); ++i)
        EXPECT_TRUE(sameSphere(moons[i], moonsBefore[i])) << "moon " << i;
    EXPECT_TRUE(sameSphere(tiltedPlanet, tiltedBefore));
}

// Before set-up the holders are empty: the frame is the look-at, the clears,
// the all-zero tiltedPlanet at the origin and the swap.
TEST_F(DrawingTest, EmptyHoldersDrawOnlyTiltedPlanet)
{
    viewerProfile = &PROGRAM.profile;
    initCamera();
    const std::vector<Call> stream = frame();
    std::vector<Call> expected = {call("glMatrixMode", E{GL_MODELVIEW}), call("glLoadIdentity"),
                                  call("gluLookAt", 0.0, 0.0, 100.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0),
                                  call("glClear", B{GL_COLOR_BUFFER_BIT}), call("glClear", B{GL_DEPTH_BUFFER_BIT})};
    for (const Call& c : bodyCalls(0, 0, 0, 0, 0, 0, 0, 50))
        expected.push_back(c);
    expected.push_back(call("glutSwapBuffers"));
    EXPECT_CALLS(expected, stream);
}
