// orrery's ticks: the camera and light on every tick, the bodies only on full
// ticks, their angles stepped in double precision and wrapped once past 360.
#include <GL/glut.h>

#include <cmath>
#include <numbers>

#include "orrery_fixture.h"

using glrec::call;
using glrec::Call;
using glrec::E;

using MotionTest = OrreryTest;

static const Call LIGHT_POSITION = call("glLightfv", E{GL_LIGHT1}, E{GL_POSITION}, 1.0f, 1.0f, 1.0f, 0.0f);
static const Call REDISPLAY = call("glutPostRedisplay");

// The orrery profile's start step, 2 x 3.14156 / 720.
constexpr double CAMERA_STEP = 0.008726555555555555;

// Every angle the ticks may change, to compare before and after.
struct Angles {
    std::vector<double> spheres, moons;
    double tilted;
};
static Angles angles()
{
    Angles a{{}, {}, tiltedPlanet.angle};
    for (const Sphere& s : spheres)
        a.spheres.push_back(s.angle);
    for (const Sphere& m : moons)
        a.moons.push_back(m.angle);
    return a;
}
static void expectSameAngles(const Angles& a, const Angles& b)
{
    EXPECT_TRUE(a.spheres == b.spheres);
    EXPECT_TRUE(a.moons == b.moons);
    EXPECT_EQ(a.tilted, b.tilted);
}

TEST_F(MotionTest, CameraTickMovesCameraAndLightButNoBody)
{
    buildScene();
    const Angles before = angles();
    tickCamera();
    EXPECT_CALLS((std::vector<Call>{LIGHT_POSITION, REDISPLAY}), glrec::calls);
    expectSameAngles(angles(), before);
    EXPECT_EQ(camera.theta, CAMERA_STEP);
    EXPECT_NEAR(camera.eyeX, 99.99619, 1e-5);
    EXPECT_NEAR(camera.eyeZ, 0.8726444, 1e-6);
}

// The light is positioned before anything moves; two redisplay requests.
TEST_F(MotionTest, FullTickMovesCameraLightAndEveryBodyOneStep)
{
    buildScene();
    tickAll();
    EXPECT_CALLS((std::vector<Call>{LIGHT_POSITION, REDISPLAY, REDISPLAY}), glrec::take());
    EXPECT_EQ(camera.theta, CAMERA_STEP);
    const struct {
        const char* body;
        const Sphere& sphere;
        double afterOne, afterThree;
    } rows[] = {
        {"Sun", spheres[0], 0, 0},
        {"Earth", spheres[1], 0.1, 0.30000000000000004},
        {"Mars", spheres[2], 90.06, 90.18},
        {"belt body 1", spheres[3], 358.053, 358.159},
        {"moon 1", moons[0], 53.2275, 53.6825},
        {"tiltedPlanet", tiltedPlanet, 90.06, 90.18},
    };
    for (const auto& row : rows)
        EXPECT_EQ(row.sphere.angle, row.afterOne) << row.body << " after one tick";
    tickAll();
    tickAll();
    for (const auto& row : rows)
        EXPECT_EQ(row.sphere.angle, row.afterThree) << row.body << " after three ticks";
}

// At the moment light 1 is positioned the camera has moved and no body has.
TEST_F(MotionTest, LightIsPositionedAfterTheCameraAndBeforeAnyBodyMoves)
{
    buildScene();
    static Angles atLight;
    static double thetaAtLight;
    thetaAtLight = -1;
    const Angles before = angles();
    glrec::onRecord = [](const Call& c) {
        if (std::string_view(c.name) == "glLightfv") {
            atLight = angles();
            thetaAtLight = camera.theta;
        }
    };
    tickAll();
    glrec::onRecord = nullptr;
    EXPECT_EQ(thetaAtLight, CAMERA_STEP);
    expectSameAngles(atLight, before);
    EXPECT_EQ(spheres[1].angle, 0.1) << "the bodies do move later in the tick";
}

// Camera-only ticks between full ticks add nothing to any angle.
TEST_F(MotionTest, CameraTicksInBetweenLeaveTheBodiesWhereTheyStopped)
{
    buildScene();
    tickAll();
    ticksQuietly(50, tickCamera);
    tickAll();
    ticksQuietly(7, tickCamera);
    tickAll();
    EXPECT_EQ(spheres[1].angle, 0.30000000000000004);
    EXPECT_EQ(spheres[3].angle, 358.159);
    EXPECT_EQ(moons[0].angle, 53.6825);
    EXPECT_EQ(tiltedPlanet.angle, 90.18);
}

// Strictly above 360 wraps, with one subtraction per tick, in every holder.
TEST_F(MotionTest, AnglesWrapOncePastThreeSixty)
{
    buildScene();
    const struct {
        const char* what;
        double angle, speed, afterOne, afterTwo;
    } cases[] = {
        {"lands on 360", 359.5, 0.5, 360.0, 0.5},
        {"just past 360", 359.9, 0.2, 0.0999999999999659, 0.2999999999999659},
        {"far past 360", 1000, 0, 640, 280},
        {"one wrap a tick", 720.5, 0.25, 360.75, 1.0},
    };
    Sphere* holders[] = {&spheres[2], &moons[500], &tiltedPlanet};
    for (const auto& c : cases) {
        for (Sphere* body : holders)
            body->angle = c.angle, body->speed = c.speed;
        tickAll();
        for (Sphere* body : holders)
            EXPECT_EQ(body->angle, c.afterOne) << c.what << ", first tick";
        tickAll();
        for (Sphere* body : holders)
            EXPECT_EQ(body->angle, c.afterTwo) << c.what << ", second tick";
    }
}

// Earth's 3600 steps of 0.1 reach just above 360 and come back to about
// 1.3e-11; Mars passes 360 on its 4500th step. The Sun never moves.
TEST_F(MotionTest, EarthFirstWrapsOnTick3600AndMarsOnTick4500)
{
    buildScene();
    ticksQuietly(3599);
    EXPECT_NEAR(spheres[1].angle, 359.9, 1e-9);
    ticksQuietly(1);
    EXPECT_EQ(spheres[1].angle, 0x1.d6p-37);  // 1.3358203432289883e-11
    ticksQuietly(899);
    EXPECT_NEAR(spheres[2].angle, 359.94, 1e-9);
    ticksQuietly(1);
    EXPECT_EQ(spheres[2].angle, 1.0231815394945443e-11);
    EXPECT_EQ(tiltedPlanet.angle, 1.0231815394945443e-11);
    EXPECT_EQ(spheres[0].angle, 0);
}

// The wrap shows as a jump back along the orbit: 360 radians are 57 turns and
// about 1.8584 radians, so Earth's drawn position jumps by that angle.
TEST_F(MotionTest, WrapMakesTheDrawnPlanetJumpBack)
{
    buildScene();
    ticksQuietly(3599);
    const Call before = frame()[sphereAt(1) + 2];
    ticksQuietly(1);
    const Call after = frame()[sphereAt(1) + 2];
    EXPECT_EQ(after, call("glTranslatef", 50.0f, 6.67910172e-10f, 0.0f));
    const double jump = std::remainder(std::atan2(before.args[1].number, before.args[0].number) + 0.1, 2 * std::numbers::pi);
    EXPECT_NEAR(jump, 1.858437, 1e-4);
}

// The frame after one full tick draws every kind of body at its new angle;
// tiltedPlanet at 90.06 would move if its sine and cosine were single precision.
TEST_F(MotionTest, FrameAfterATickShowsTheNewAngles)
{
    buildScene();
    tickAll();
    const std::vector<Call> stream = frame();
    const struct {
        const char* body;
        size_t at;
        float x, y, z;
    } rows[] = {
        {"Earth", sphereAt(1), 49.7502098f, 4.99167061f, 0},
        {"Mars", sphereAt(2), -40.0699959f, 69.2415695f, 10},
        {"belt body 1", sphereAt(3), 128.451263f, -11.4058018f, 25.4194145f},
        {"moon 1", moonAt(0), 35.6443558f, 7.55231476f, 0},
        {"tiltedPlanet", TILTED_AT, 0, 155.793533f, -90.1574936f},
    };
    for (const auto& row : rows)
        EXPECT_EQ(stream[row.at + 2], call("glTranslatef", row.x, row.y, row.z)) << row.body;
}
