// ringspin's tick: the camera moves on every tick, the spin only while
// SceneMotion is on, in single-precision steps of 0.01 wrapped past 360.
#include "ringspin_fixture.h"

using glrec::call;
using glrec::Call;

using TickTest = RingspinTest;

static const std::vector<Call> REDISPLAY = {call("glutPostRedisplay")};

TEST_F(TickTest, WithTheSpinOffOnlyTheCameraMoves)
{
    spinAngle = 5;
    tickAll();
    EXPECT_CALLS(REDISPLAY, glrec::calls);
    EXPECT_EQ(spinAngle, 5.0f);
    // From (0, 0, 90) to its place on the orbit at theta = one step.
    EXPECT_DOUBLE_EQ(camera.theta, 0.0001745311111111111);
    EXPECT_NEAR(camera.eyeX, 90, 1e-5);
    EXPECT_NEAR(camera.eyeZ, 0.0157078, 1e-6);
}

TEST_F(TickTest, WithTheSpinOnBothMoveAndOneRedisplayIsPosted)
{
    sceneMotion = 1;
    // spinAngle after each tick, each step rounded to single precision.
    const float expected[] = {0x1.47ae14p-7f, 0x1.47ae14p-6f, 0x1.eb851ep-6f, 0x1.47ae14p-5f};
    for (int t = 0; t < 4; ++t) {
        SCOPED_TRACE(testing::Message() << "tick " << t + 1);
        tickAll();
        EXPECT_CALLS(REDISPLAY, glrec::take());
        EXPECT_EQ(spinAngle, expected[t]);
    }
    EXPECT_DOUBLE_EQ(camera.theta, 4 * 0.0001745311111111111);

    // A hundred steps of 0.01 fall short of 1 through the rounding.
    spinAngle = 0;
    ticksQuietly(100, tickAll);
    EXPECT_EQ(spinAngle, 0x1.ffffeap-1f);
}

// The first wrap comes on tick 35,996 from 0 and leaves 2^-15; the next one
// 35,996 ticks later leaves 2^-14.
TEST_F(TickTest, SpinWrapsOncePast360)
{
    sceneMotion = 1;
    const struct {
        float before, after;  // spinAngle after 35,995 ticks, and after the next
    } wraps[] = {{359.990021f, 0x1p-15f}, {359.990051f, 0x1p-14f}};
    for (const auto& wrap : wraps) {
        SCOPED_TRACE(testing::Message() << "wrap leaving " << wrap.after);
        ticksQuietly(35995, tickAll);
        EXPECT_EQ(spinAngle, wrap.before) << "no wrap yet";
        ticksQuietly(1, tickAll);
        EXPECT_EQ(spinAngle, wrap.after);
    }
}

// One tick from chosen angles: the step is the double 0.01 (0.01f would give
// 0x1.47ae14p-7 from the second row), exactly 360 is kept, and a wrap
// subtracts 360 once however far past 360 the angle is.
TEST_F(TickTest, OneStepFromChosenAngles)
{
    sceneMotion = 1;
    const struct {
        float before, after;
    } cases[] = {
        {0, 0x1.47ae14p-7f},
        {0x1.0a3d72p-32f, 0x1.47ae16p-7f},
        {359.98999f, 360.0f},
        {360.0f, 0x1.48p-7f},  // 360.01001 less 360
        {1000.0f, 640.01001f},
    };
    for (const auto& c : cases) {
        spinAngle = c.before;
        tickAll();
        EXPECT_EQ(spinAngle, c.after) << "from " << c.before;
    }
}
