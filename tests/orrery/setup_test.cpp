// orrery's set-up: the GL state it leaves, the named bodies, the random belt,
// moons and stars with their ranges and draw order, and its repeatability.
#include <GL/glut.h>

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "orrery_fixture.h"

using glrec::call;
using glrec::Call;
using glrec::E;

using SetupTest = OrreryTest;

// Every field of a body, exactly.
static void expectSphere(const Sphere& body, const Sphere& expected)
{
    EXPECT_EQ(body.angle, expected.angle);
    EXPECT_EQ(body.speed, expected.speed);
    EXPECT_EQ(body.radius, expected.radius);
    EXPECT_EQ(body.orbit, expected.orbit);
    EXPECT_EQ(body.red, expected.red);
    EXPECT_EQ(body.green, expected.green);
    EXPECT_EQ(body.blue, expected.blue);
    EXPECT_EQ(body.offset, expected.offset);
}

// Light 0 is never enabled and the colour-material mode is never changed,
// so it stays the GL default.
TEST_F(SetupTest, InitSceneSetsLightsMaterialAndProjectionInOrder)
{
    initScene();
    EXPECT_CALLS(INIT_SCENE_CALLS, glrec::calls);
}

TEST_F(SetupTest, NamedBodiesComeFirstWithTheirExactValues)
{
    initScene();
    ASSERT_EQ(spheres.size(), 103u);
    EXPECT_EQ(moons.size(), 1000u);
    EXPECT_EQ(stars.size(), 50u);

    const struct {
        const char* name;
        const Sphere& body;
        Sphere expected;
    } named[] = {
        {"Sun", spheres[0], {.angle = 0, .speed = 0, .radius = 20, .orbit = 0,
                              .red = 1.0, .green = 0.5, .blue = 0, .offset = 0}},
        {"Earth", spheres[1], {.angle = 0, .speed = 0.1, .radius = 10, .orbit = 50,
                                .red = 0, .green = 0, .blue = 1.0, .offset = 0}},
        {"Mars", spheres[2], {.angle = 90, .speed = 0.06, .radius = 14, .orbit = 80,
                               .red = 1.0, .green = 0, .blue = 0, .offset = 10}},
        {"tiltedPlanet", tiltedPlanet, {.angle = 90, .speed = 0.06, .radius = 24, .orbit = 180,
                                         .red = 0.7, .green = 0.6, .blue = 0.4, .offset = 0}},
    };
    for (const auto& n : named) {
        SCOPED_TRACE(n.name);
        expectSphere(n.body, n.expected);
    }
}

// The generator's first integers are 16838, 5758, 10113, 17515, 31051: the
// first belt body takes them as offset, angle, speed, radius, orbit. The
// last belt body, the first and last moon and the first and last star are
// worked out from integers 496-500, 501-504, 4497-4500, 4501-4503 and 4648-4650.
TEST_F(SetupTest, RandomBodiesTakeTheirDrawsInFieldOrder)
{
    initScene();
    const struct {
        const char* what;
        const Sphere& body;
        Sphere expected;
    } bodies[] = {
        {"belt body 1", spheres[3], {.angle = 358, .speed = 0.053, .radius = 4, .orbit = 128.95665445665446,
                                      .red = 0.5, .green = 0.1, .blue = 0.25, .offset = 25.41941391941392}},
        {"belt body 100", spheres[102], {.angle = 150, .speed = 0.025, .radius = 4, .orbit = 126.88949938949939,
                                          .red = 0.5, .green = 0.1, .blue = 0.25, .offset = 27.622710622710624}},
        {"moon 1", moons[0], {.angle = 53, .speed = 0.2275, .radius = 1 / 6.0, .orbit = 14.336385277421718,
                               .red = 1, .green = 1, .blue = 1, .offset = 0}},
        {"moon 1000", moons[999], {.angle = 5, .speed = 0.1475, .radius = 4 / 6.0, .orbit = 13.007324665812122,
                                    .red = 1, .green = 1, .blue = 1, .offset = 0}},
    };
    for (const auto& b : bodies) {
        SCOPED_TRACE(b.what);
        expectSphere(b.body, b.expected);
    }
    const struct {
        const char* what;
        const Star& star;
        double x, y, z;
    } starRows[] = {{"star 1", stars[0], -607, -283, -716}, {"star 50", stars[49], -182, -41, -152}};
    for (const auto& s : starRows) {
        SCOPED_TRACE(s.what);
        EXPECT_EQ(s.star.x, s.x);
        EXPECT_EQ(s.star.y, s.y);
        EXPECT_EQ(s.star.z, s.z);
    }
    // Exactly 100 x 5 + 1000 x 4 + 50 x 3 = 4650 integers were taken: the
    // generator's state after 4650 steps from 1.
    EXPECT_EQ(randomState, 2579938751u);
}

TEST_F(SetupTest, BeltBodiesStayInTheirRanges)
{
    initScene();
    for (int i = 3; i < 103; ++i) {
        SCOPED_TRACE(testing::Message() << "sphere " << i);
        const Sphere& b = spheres[size_t(i)];
        EXPECT_EQ(b.red, 0.5);
        EXPECT_EQ(b.green, 0.1);
        EXPECT_EQ(b.blue, 0.25);
        EXPECT_TRUE(b.radius == 1 || b.radius == 2 || b.radius == 3 || b.radius == 4) << b.radius;
        EXPECT_EQ(b.angle, std::floor(b.angle));
        EXPECT_GE(b.angle, 0);
        EXPECT_LE(b.angle, 359);
        // A whole number of thousandths from 20 to 99.
        const double thousandths = b.speed * 1000;
        EXPECT_NEAR(thousandths, std::round(thousandths), 1e-9);
        EXPECT_GE(thousandths, 20 - 1e-9);
        EXPECT_LE(thousandths, 99 + 1e-9);
        EXPECT_GE(b.orbit, 110);
        EXPECT_LT(b.orbit, 130.0043);
        EXPECT_GE(b.offset, 10);
        EXPECT_LT(b.offset, 40.0065);
    }
}

TEST_F(SetupTest, MoonsAndStarsStayInTheirRanges)
{
    initScene();
    for (size_t i = 0; i < moons.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "moon " << i);
        const Sphere& m = moons[i];
        EXPECT_EQ(m.red, 1.0);
        EXPECT_EQ(m.green, 1.0);
        EXPECT_EQ(m.blue, 1.0);
        EXPECT_EQ(m.offset, 0.0);
        EXPECT_TRUE(m.radius == 1 / 6.0 || m.radius == 2 / 6.0 || m.radius == 3 / 6.0 || m.radius == 4 / 6.0)
            << m.radius;
        EXPECT_EQ(m.angle, std::floor(m.angle));
        EXPECT_GE(m.angle, 0);
        EXPECT_LE(m.angle, 359);
        EXPECT_GE(m.speed, 0.125);
        EXPECT_LE(m.speed, 0.4225);
        EXPECT_GE(m.orbit, 12);
        EXPECT_LT(m.orbit, 18.0002);
    }
    for (size_t i = 0; i < stars.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "star " << i);
        for (double c : {stars[i].x, stars[i].y, stars[i].z}) {
            EXPECT_EQ(c, std::floor(c));
            EXPECT_GE(c, -750);
            EXPECT_LE(c, 749);
        }
    }
}

// The generator is never seeded: from its start state it builds the same
// scene to the last bit, with the same calls (a star compared as its bytes:
// three doubles, no padding).
static_assert(sizeof(Star) == 3 * sizeof(double));
TEST_F(SetupTest, TwoSetUpsBuildTheIdenticalScene)
{
    initScene();
    const std::vector<Call> firstCalls = glrec::take();
    const std::vector<Sphere> firstSpheres = spheres, firstMoons = moons;
    const std::vector<Star> firstStars = stars;
    const Sphere firstTilted = tiltedPlanet;

    resetScene();
    initScene();
    EXPECT_CALLS(firstCalls, glrec::calls);
    ASSERT_EQ(spheres.size(), firstSpheres.size());
    ASSERT_EQ(moons.size(), firstMoons.size());
    ASSERT_EQ(stars.size(), firstStars.size());
    for (size_t i = 0; i < spheres.size(); ++i)
        EXPECT_TRUE(sameSphere(spheres[i], firstSpheres[i])) << "sphere " << i;
    for (size_t i = 0; i < moons.size(); ++i)
        EXPECT_TRUE(sameSphere(moons[i], firstMoons[i])) << "moon " << i;
    for (size_t i = 0; i < stars.size(); ++i)
        EXPECT_EQ(std::memcmp(&stars[i], &firstStars[i], sizeof(Star)), 0) << "star " << i;
    EXPECT_TRUE(sameSphere(tiltedPlanet, firstTilted));
}

// The star's angle step is the single-precision degree 0x3C8EFA2D.
TEST_F(SetupTest, StarDegreeIsTheSinglePrecisionDegree)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &STAR_DEGREE, sizeof bits);
    EXPECT_EQ(bits, 0x3C8EFA2Du);
}
