// flatorbits' two ticks: what each requests, and the planets' angles over
// many full ticks (single-precision sums, one wrap at strictly above 360).
#include "flatorbits_fixture.h"

using glrec::call;
using glrec::Call;

using TickTest = FlatorbitsTest;

// The camera-only tick moves the eye one step and asks for one redisplay;
// the planets keep their angles.
TEST_F(TickTest, CameraTickMovesOnlyTheCamera)
{
    tickCamera();
    EXPECT_CALLS((std::vector<Call>{call("glutPostRedisplay")}), glrec::take());
    EXPECT_EQ(camera.theta, double(PI_SINGLE) / 360);
    for (int k = 0; k < PLANET_COUNT; ++k)
        EXPECT_EQ(planets[k].angle, PLANETS_AT_LOAD[size_t(k)].angle) << "planet " << k + 1;
}

// The full tick moves the camera and every planet, and asks twice.
TEST_F(TickTest, FullTickMovesCameraAndPlanets)
{
    tickAll();
    EXPECT_CALLS((std::vector<Call>{call("glutPostRedisplay"), call("glutPostRedisplay")}), glrec::take());
    EXPECT_EQ(camera.theta, double(PI_SINGLE) / 360);
    const float after[] = {34, 42, -47.5f, -66.6f};
    for (int k = 0; k < PLANET_COUNT; ++k)
        EXPECT_FLOAT_EQ(planets[k].angle, after[k]) << "planet " << k + 1;
}

// Angles after n full ticks from the start: planet 1 wraps 358 -> 2 in one
// tick; planets 2 and 3 hold exactly 360 for a tick and wrap on the next;
// planet 4's single-precision steps of 3.4 add up to a little under 90; the
// negative start angles rise through 0 unwrapped.
TEST_F(TickTest, AnglesAfterManyFullTicks)
{
    const struct {
        int planet;
        int ticks;
        float angle;
        float tolerance;  // 0: exact
    } cases[] = {
        {1, 82, 358, 0},
        {1, 83, 2, 0},
        {1, 173, 2, 0},  // 30 + 4 * 173 = 722: two wraps in two separate ticks
        {2, 159, 358, 0},
        {2, 160, 360, 0},
        {2, 161, 2, 0},
        {3, 19, -2.5f, 0},
        {3, 20, 0, 0},
        {3, 21, 2.5f, 0},
        {3, 164, 360, 0},
        {3, 165, 2.5f, 0},
        {4, 20, -2, 1e-4f},
        {4, 21, 1.4f, 1e-4f},
        {4, 1000, 89.9967041015625f, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "planet " << c.planet << " after " << c.ticks << " ticks");
        for (int k = 0; k < PLANET_COUNT; ++k)
            planets[k] = PLANETS_AT_LOAD[size_t(k)];
        for (int t = 0; t < c.ticks; ++t)
            tickAll();
        glrec::calls.clear();
        if (c.tolerance == 0)
            EXPECT_EQ(planets[c.planet - 1].angle, c.angle);
        else
            EXPECT_NEAR(planets[c.planet - 1].angle, c.angle, c.tolerance);
    }
}

// The wrap subtracts 360 once per tick, however far past 360 an angle is.
TEST_F(TickTest, WrapSubtractsOnlyOnce)
{
    planets[0].angle = 719;
    tickAll();
    EXPECT_EQ(planets[0].angle, 363);
    tickAll();
    EXPECT_EQ(planets[0].angle, 7);
}

// Two presses of "k" from the start step leave it negative: the eye falls
// below 0 and keeps falling.
TEST_F(TickTest, ANegativeStepRunsTheEyeBackwards)
{
    onKey('k', 0, 0);
    onKey('k', 0, 0);
    ticksQuietly(2000, tickCamera);
    EXPECT_LT(camera.theta, -10.0);
}

// flatorbits' pi is the single-precision 3.14159, not a double.
TEST_F(TickTest, PiIsTheSinglePrecisionValue)
{
    EXPECT_EQ(double(PI_SINGLE), 3.141590118408203125);
}
