// The orbit camera of every listed program: start values, the per-tick
// advance in each axis mode, the wrap of theta, and every camera key with its
// limits, in upper case too. What each program must do is written out in its
// cases (tests/NAME/cases.cpp).
#include <cmath>
#include <string>

#include "scratch_stream.h"
#include "viewer_fixture.h"
#include "viewer/usage.h"

using glrec::call;

class CameraTest : public ProgramTest {
protected:
    static void expectEye(double x, double y, double z)
    {
        EXPECT_EQ(camera.eyeX, x);
        EXPECT_EQ(camera.eyeY, y);
        EXPECT_EQ(camera.eyeZ, z);
    }
    static void expectUp(double x, double y, double z)
    {
        EXPECT_EQ(camera.upX, x);
        EXPECT_EQ(camera.upY, y);
        EXPECT_EQ(camera.upZ, z);
    }
    static const CameraCase& expected() { return cases().camera; }

    // Type a row's keys on a started camera and check what the row names.
    static void expectKeys(const KeyCase& c)
    {
        SCOPED_TRACE(c.what);
        camera = OrbitCamera{};  // as at load: the axis is "y"
        startCamera();
        if (c.fromDistance)
            camera.distance = *c.fromDistance;
        if (c.fromStep)
            camera.thetaStep = *c.fromStep;
        type(c.keys, c.times);
        if (c.distance) {
            EXPECT_EQ(camera.distance, *c.distance);
        }
        if (c.step) {
            EXPECT_EQ(camera.thetaStep, *c.step);
        }
        if (c.axis) {
            EXPECT_EQ(camera.axisMode, *c.axis);
        }
        if (c.redisplays) {
            EXPECT_EQ(glrec::count(glrec::calls, "glutPostRedisplay"), *c.redisplays);
            EXPECT_EQ(int(glrec::calls.size()), *c.redisplays) << "keys make no other call";
        }
    }
};
FOR_EVERY_PROGRAM(CameraTest);

TEST_P(CameraTest, InitCameraPutsTheEyeOnThePlusZAxis)
{
    camera = OrbitCamera{.theta = 3, .axisMode = AxisMode::Y};
    startCamera();
    EXPECT_EQ(camera.theta, 0);
    EXPECT_EQ(camera.distance, expected().startDistance);
    EXPECT_EQ(camera.thetaStep, expected().startStep);
    expectEye(0, 0, expected().startDistance);
    EXPECT_EQ(camera.centerX, 0);
    EXPECT_EQ(camera.centerY, 0);
    EXPECT_EQ(camera.centerZ, 0);
    expectUp(0, 1, 0);
}

TEST_P(CameraTest, InitCameraResetsTheAxisAndStopsTheSceneWhereTheProgramSays)
{
    camera.axisMode = AxisMode::Z;
    sceneMotion = 1;
    startCamera();
    EXPECT_EQ(camera.axisMode, expected().startStopsScene ? AxisMode::Y : AxisMode::Z);
    EXPECT_EQ(sceneMotion, expected().startStopsScene ? 0 : 1);
}

// One advance from theta = -step lands on theta = 0 exactly, where the
// placement of each axis mode is known in closed form.
TEST_P(CameraTest, AdvancePlacesEyeAndUpForEachAxis)
{
    const double d = expected().startDistance;
    const double q = expected().quarterTurn;

    startCamera();
    camera.theta = -camera.thetaStep;
    camera.axisMode = AxisMode::X;
    advanceCamera();
    EXPECT_EQ(camera.theta, 0);
    expectEye(0, d, 0);
    expectUp(0, std::cos(q), std::sin(q));

    camera.theta = -camera.thetaStep;
    camera.axisMode = AxisMode::Z;
    advanceCamera();
    expectEye(d, 0, expected().eyeHeightZ);
    expectUp(std::cos(q), std::sin(q), 0);

    // In "y" mode a tick sets the up vector, unless the "y" key does: then
    // any up vector is left as it is.
    camera.theta = -camera.thetaStep;
    camera.axisMode = AxisMode::Y;
    camera.upX = 0.6, camera.upY = 0, camera.upZ = 0.8;
    advanceCamera();
    expectEye(d, 0, 0);
    if (expected().yKeySetsUp)
        expectUp(0.6, 0, 0.8);
    else
        expectUp(0, 1, 0);
    EXPECT_TRUE(glrec::calls.empty()) << "advanceCamera posts nothing";
}

// Placing the camera is the advance without its step: at the angle reached,
// after keys, it gives what the next tick would with a step of 0, and
// placing it again changes nothing.
TEST_P(CameraTest, PlaceIsTheAdvanceWithoutItsStep)
{
    for (const char* keys : {"", "ii", "mx", "z", "xy"}) {
        SCOPED_TRACE(std::string("after \"") + keys + "\"");
        startCamera();
        for (int tick = 0; tick < 3; ++tick)
            advanceCamera();
        type(keys);
        const double theta = camera.theta;
        placeCamera();
        const OrbitCamera placed = camera;
        EXPECT_EQ(camera.theta, theta);
        placeCamera();
        expectEye(placed.eyeX, placed.eyeY, placed.eyeZ);  // placed twice
        expectUp(placed.upX, placed.upY, placed.upZ);
        camera.thetaStep = 0;
        advanceCamera();
        expectEye(placed.eyeX, placed.eyeY, placed.eyeZ);
        expectUp(placed.upX, placed.upY, placed.upZ);
    }
}

// The step, the distance and the quarter turn's lead are taken in double
// precision: the eye after one tick, and the up vector in "x" mode after two.
TEST_P(CameraTest, AdvanceUsesTheStepAndDistanceInDoublePrecision)
{
    const double theta = expected().startStep;
    const double d = expected().startDistance;
    const double q = expected().quarterTurn;
    startCamera();
    advanceCamera();
    EXPECT_EQ(camera.theta, theta);
    expectEye(d * std::cos(theta), 0, d * std::sin(theta));

    camera.axisMode = AxisMode::X;
    advanceCamera();
    EXPECT_EQ(camera.upY, std::cos(2 * theta + q));
    EXPECT_EQ(camera.upZ, std::sin(2 * theta + q));
    EXPECT_NEAR(camera.upY, -std::sin(2 * theta), 1e-3);  // very nearly a quarter turn
}

TEST_P(CameraTest, ThetaWrapsStrictlyAboveTheFullTurnOnce)
{
    const double full = expected().fullTurn;
    startCamera();
    camera.thetaStep = 0;

    camera.theta = full;  // exactly the full turn is kept
    advanceCamera();
    EXPECT_EQ(camera.theta, full);

    camera.theta = std::nextafter(full, 10.0);
    advanceCamera();
    EXPECT_EQ(camera.theta, std::nextafter(full, 10.0) - full);

    camera.theta = 3 * full;  // one subtraction per tick, not a reduction
    advanceCamera();
    EXPECT_EQ(camera.theta, 3 * full - full);

    camera.theta = -50;  // nothing raises a negative angle
    advanceCamera();
    EXPECT_EQ(camera.theta, -50);
}

TEST_P(CameraTest, FirstWrapAtTheStartStep)
{
    startCamera();
    int tick = 0;
    double before = 0;
    do {
        before = camera.theta;
        advanceCamera();
        ++tick;
    } while (camera.theta > before);
    EXPECT_EQ(tick, expected().firstWrapTick);
    EXPECT_EQ(camera.theta, before + expected().startStep - expected().fullTurn);
}

TEST_P(CameraTest, ApplyCameraLoadsTheLookAt)
{
    startCamera();
    camera.axisMode = AxisMode::Z;
    advanceCamera();
    applyCamera();
    EXPECT_CALLS((std::vector<glrec::Call>{
                     call("glMatrixMode", glrec::E{GL_MODELVIEW}),
                     call("glLoadIdentity"),
                     call("gluLookAt", camera.eyeX, camera.eyeY, expected().eyeHeightZ, 0.0, 0.0, 0.0, camera.upX,
                          camera.upY, 0.0),
                 }),
                 glrec::calls);
}

// An eye at distance 0 in "z" mode stands on the axis at the "z" mode's
// height, the centre itself where that height is 0.
TEST_P(CameraTest, ApplyCameraHandsAnEyeOnTheAxisUnchanged)
{
    startCamera();
    camera.distance = 0;
    camera.axisMode = AxisMode::Z;
    advanceCamera();
    applyCamera();
    ASSERT_EQ(glrec::count(glrec::calls, "gluLookAt"), 1);
    const std::vector<glrec::Arg> args = glrec::only(glrec::calls, {"gluLookAt"})[0].args;
    const double expectedArgs[] = {0, 0, expected().eyeHeightZ, 0, 0, 0};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(args[i].number, expectedArgs[i]) << "argument " << i;
}

// The distance, speed and other keys, each row from the program's cases.
TEST_P(CameraTest, KeysDoWhatTheProgramSays)
{
    ASSERT_FALSE(cases().keys.empty());
    for (const KeyCase& c : cases().keys)
        expectKeys(c);
}

// Upper-case letters act as lower case or are ignored, as the program says;
// --help lists the rule only where they act.
TEST_P(CameraTest, UpperCaseLettersDoWhatTheProgramSays)
{
    ASSERT_FALSE(cases().upperCase.empty());
    for (const KeyCase& c : cases().upperCase)
        expectKeys(c);
    std::FILE* out = scratchStream();
    ASSERT_NE(out, nullptr);
    printUsage(profile(), out);
    const std::string help = contentOf(out);
    std::fclose(out);
    EXPECT_EQ(help.find("upper-case") != std::string::npos, cases().upperCaseActs) << help;
}

TEST_P(CameraTest, AxisKeysChangeTheModeAndShowAtTheNextTick)
{
    startCamera();
    advanceCamera();
    const OrbitCamera before = camera;
    type("z");
    EXPECT_EQ(camera.axisMode, AxisMode::Z);
    EXPECT_EQ(camera.eyeZ, before.eyeZ) << "the eye waits for the next tick";
    type("x");
    EXPECT_EQ(camera.axisMode, AxisMode::X);
    type("x");
    EXPECT_EQ(camera.axisMode, AxisMode::X);
    type("X");
    EXPECT_EQ(camera.axisMode, AxisMode::X);
    type("y");
    EXPECT_EQ(camera.axisMode, AxisMode::Y);
}

TEST_P(CameraTest, TheYKeyResetsTheUpVectorAtOnceWhereTheProgramSays)
{
    startCamera();
    type("x");
    advanceCamera();
    const double upY = camera.upY, upZ = camera.upZ;
    const double eyeY = camera.eyeY;
    type("y");
    if (expected().yKeySetsUp)
        expectUp(0, 1, 0);
    else
        expectUp(0, upY, upZ);
    EXPECT_EQ(camera.eyeY, eyeY) << "the eye follows at the next tick";
    advanceCamera();
    expectUp(0, 1, 0);
    EXPECT_EQ(camera.eyeY, 0);
}
