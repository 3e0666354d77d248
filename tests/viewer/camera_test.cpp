// The orbit camera of each program: start values, the per-tick advance in each
// axis mode, the wrap of theta, and every camera key with its limits.
#include <cmath>
#include <string>

#include "viewer_fixture.h"

using glrec::call;

struct ProgramCase {
    const char* program;
    const ProgramProfile& profile;
};

static const ProgramCase PROGRAMS[] = {
    {"orrery", ORRERY_PROFILE}, {"flatorbits", FLATORBITS_PROFILE}, {"ringspin", RINGSPIN_PROFILE}};

class CameraTest : public ViewerTest {
protected:
    void expectEye(double x, double y, double z)
    {
        EXPECT_EQ(camera.eyeX, x);
        EXPECT_EQ(camera.eyeY, y);
        EXPECT_EQ(camera.eyeZ, z);
    }
    void expectUp(double x, double y, double z)
    {
        EXPECT_EQ(camera.upX, x);
        EXPECT_EQ(camera.upY, y);
        EXPECT_EQ(camera.upZ, z);
    }
    // Type keys one after another.
    void type(const char* keys, int times = 1)
    {
        for (int n = 0; n < times; ++n)
            for (const char* k = keys; *k; ++k)
                onKey(static_cast<unsigned char>(*k), 0, 0);
    }
};

TEST_F(CameraTest, InitCameraPutsTheEyeOnThePlusZAxis)
{
    for (const ProgramCase& c : PROGRAMS) {
        SCOPED_TRACE(c.program);
        camera = OrbitCamera{.theta = 3, .axisMode = AxisMode::Y};
        startCamera(c.profile);
        EXPECT_EQ(camera.theta, 0);
        EXPECT_EQ(camera.distance, c.profile.startDistance);
        EXPECT_EQ(camera.thetaStep, c.profile.startThetaStep);
        expectEye(0, 0, c.profile.startDistance);
        EXPECT_EQ(camera.centerX, 0);
        EXPECT_EQ(camera.centerY, 0);
        EXPECT_EQ(camera.centerZ, 0);
        expectUp(0, 1, 0);
    }
}

TEST_F(CameraTest, OnlyRingspinsInitCameraResetsTheAxisAndStopsTheScene)
{
    camera.axisMode = AxisMode::Z;
    sceneMotion = 1;
    startCamera(RINGSPIN_PROFILE);
    EXPECT_EQ(camera.axisMode, AxisMode::Y);
    EXPECT_EQ(sceneMotion, 0);

    for (const ProgramProfile* p : {&ORRERY_PROFILE, &FLATORBITS_PROFILE}) {
        camera.axisMode = AxisMode::Z;
        sceneMotion = 1;
        startCamera(*p);
        EXPECT_EQ(camera.axisMode, AxisMode::Z);
        EXPECT_EQ(sceneMotion, 1);
    }
}

// One advance from theta = -step lands on theta = 0 exactly, where the
// placement of each axis mode is known in closed form.
TEST_F(CameraTest, AdvancePlacesEyeAndUpForEachAxis)
{
    for (const ProgramCase& c : PROGRAMS) {
        SCOPED_TRACE(c.program);
        const ProgramProfile& p = c.profile;
        const double d = p.startDistance;
        const double q = p.quarterTurn;

        startCamera(p);
        camera.theta = -camera.thetaStep;
        camera.axisMode = AxisMode::X;
        advanceCamera();
        EXPECT_EQ(camera.theta, 0);
        expectEye(0, d, 0);
        expectUp(0, std::cos(q), std::sin(q));

        camera.theta = -camera.thetaStep;
        camera.axisMode = AxisMode::Z;
        advanceCamera();
        expectEye(d, 0, p.eyeHeightZ);
        expectUp(std::cos(q), std::sin(q), 0);

        camera.theta = -camera.thetaStep;
        camera.axisMode = AxisMode::Y;
        advanceCamera();
        expectEye(d, 0, 0);
        if (p.upSetByYKey)
            expectUp(std::cos(q), std::sin(q), 0);  // left as "z" mode wrote it
        else
            expectUp(0, 1, 0);
        EXPECT_TRUE(glrec::calls.empty()) << "advanceCamera posts nothing";
    }
}

// Placing the camera is the advance without its step: at the angle reached,
// after keys, it gives what the next tick would with a step of 0, and
// placing it again changes nothing.
TEST_F(CameraTest, PlaceIsTheAdvanceWithoutItsStep)
{
    for (const ProgramCase& c : PROGRAMS) {
        for (const char* keys : {"", "ii", "mx", "z", "xy"}) {
            SCOPED_TRACE(std::string(c.program) + " after \"" + keys + "\"");
            startCamera(c.profile);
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
}

TEST_F(CameraTest, AdvanceUsesTheStepAndDistanceInDoublePrecision)
{
    startCamera(ORRERY_PROFILE);
    advanceCamera();
    const double theta = 2 * 3.14156 / 720;
    EXPECT_EQ(camera.theta, theta);
    expectEye(100 * std::cos(theta), 0, 100 * std::sin(theta));

    // orrery's quarter turn is the plain 1.57; "x" mode's up leads the eye by it.
    camera.axisMode = AxisMode::X;
    advanceCamera();
    EXPECT_EQ(camera.upY, std::cos(2 * theta + 1.57));
    EXPECT_EQ(camera.upZ, std::sin(2 * theta + 1.57));
    EXPECT_NEAR(camera.upY, -std::sin(2 * theta), 1e-3);  // very nearly a quarter turn
}

TEST_F(CameraTest, ThetaWrapsStrictlyAboveTheFullTurnOnce)
{
    for (const ProgramCase& c : PROGRAMS) {
        SCOPED_TRACE(c.program);
        const double full = c.profile.fullTurn;
        startCamera(c.profile);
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
}

TEST_F(CameraTest, FirstWrapAtTheStartStep)
{
    const struct {
        const char* program;
        const ProgramProfile& profile;
        int wrapTick;
    } cases[] = {{"orrery", ORRERY_PROFILE, 720},
                 {"flatorbits", FLATORBITS_PROFILE, 720},
                 {"ringspin", RINGSPIN_PROFILE, 36001}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program);
        startCamera(c.profile);
        int tick = 0;
        double before = 0;
        do {
            before = camera.theta;
            advanceCamera();
            ++tick;
        } while (camera.theta > before);
        EXPECT_EQ(tick, c.wrapTick);
        EXPECT_EQ(camera.theta, before + c.profile.startThetaStep - c.profile.fullTurn);
    }
}

TEST_F(CameraTest, OnlyRingspinLeavesTheUpVectorAloneInYMode)
{
    for (const ProgramCase& c : PROGRAMS) {
        SCOPED_TRACE(c.program);
        startCamera(c.profile);
        camera.upX = 0.6, camera.upY = 0, camera.upZ = 0.8;
        advanceCamera();
        if (c.profile.upSetByYKey)
            expectUp(0.6, 0, 0.8);
        else
            expectUp(0, 1, 0);
    }
}

TEST_F(CameraTest, ApplyCameraLoadsTheLookAt)
{
    startCamera(FLATORBITS_PROFILE);
    camera.axisMode = AxisMode::Z;
    advanceCamera();
    applyCamera();
    EXPECT_CALLS((std::vector<glrec::Call>{
                     call("glMatrixMode", glrec::E{GL_MODELVIEW}),
                     call("glLoadIdentity"),
                     call("gluLookAt", camera.eyeX, camera.eyeY, 5.0, 0.0, 0.0, 0.0, camera.upX,
                          camera.upY, 0.0),
                 }),
                 glrec::calls);
}

TEST_F(CameraTest, ApplyCameraHandsAnEyeAtTheCentreUnchanged)
{
    startCamera(RINGSPIN_PROFILE);
    camera.distance = 0;
    camera.axisMode = AxisMode::Z;
    advanceCamera();
    applyCamera();
    ASSERT_EQ(glrec::count(glrec::calls, "gluLookAt"), 1);
    const std::vector<glrec::Arg> args = glrec::only(glrec::calls, {"gluLookAt"})[0].args;
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(args[i].number, 0.0) << "argument " << i;
}

// The distance keys, table-driven: start distance, key, presses, result.
TEST_F(CameraTest, DistanceKeysAndTheirLimits)
{
    const struct {
        const char* program;
        const ProgramProfile& profile;
        double start;
        const char* keys;
        int times;
        double result;
    } cases[] = {
        {"orrery nearer to 0", ORRERY_PROFILE, 100, "i", 20, 0},
        {"orrery held at 0", ORRERY_PROFILE, 100, "i", 25, 0},
        {"orrery farther", ORRERY_PROFILE, 100, "m", 3, 115},
        {"orrery upper case", ORRERY_PROFILE, 100, "IM", 1, 100},
        {"orrery upper-case nearer", ORRERY_PROFILE, 100, "I", 4, 80},
        {"orrery only exactly 0 is held", ORRERY_PROFILE, 2, "i", 1, -3},
        {"flatorbits nearer to 0", FLATORBITS_PROFILE, 120, "m", 24, 0},
        {"flatorbits held at 0", FLATORBITS_PROFILE, 120, "m", 30, 0},
        {"flatorbits farther", FLATORBITS_PROFILE, 120, "i", 2, 130},
        {"flatorbits ignores upper case", FLATORBITS_PROFILE, 120, "IM", 5, 120},
        {"ringspin nearer to 0", RINGSPIN_PROFILE, 90, "m", 90, 0},
        {"ringspin through 0", RINGSPIN_PROFILE, 90, "m", 91, -1},
        {"ringspin farther", RINGSPIN_PROFILE, 90, "i", 7, 97},
        {"ringspin ignores upper case", RINGSPIN_PROFILE, 90, "IM", 5, 90},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program);
        startCamera(c.profile);
        camera.distance = c.start;
        type(c.keys, c.times);
        EXPECT_EQ(camera.distance, c.result);
    }
}

TEST_F(CameraTest, SpeedKeysAndTheirLimits)
{
    const double flatStep = double(PI_SINGLE) / 360;
    const struct {
        const char* program;
        const ProgramProfile& profile;
        double start;  // negative: the profile's start step
        const char* keys;
        double result;
    } cases[] = {
        {"orrery first k stops", ORRERY_PROFILE, -1, "k", 0},
        {"orrery j from 0", ORRERY_PROFILE, 0, "j", 0.01},
        {"orrery j then k", ORRERY_PROFILE, 0, "jk", 0},
        {"orrery start j", ORRERY_PROFILE, -1, "j", 0.008726555555555555 + 0.01},
        {"orrery j j k", ORRERY_PROFILE, 0, "jjk", 0.01 + 0.01 - 0.01},
        {"orrery upper case", ORRERY_PROFILE, 0, "JJK", 0.01 + 0.01 - 0.01},
        {"flatorbits first k gives exactly 0", FLATORBITS_PROFILE, -1, "k", 0},
        {"flatorbits second k goes negative", FLATORBITS_PROFILE, -1, "kk", -flatStep},
        {"flatorbits j", FLATORBITS_PROFILE, -1, "j", 2 * flatStep},
        {"flatorbits ignores upper case", FLATORBITS_PROFILE, -1, "JK", flatStep},
        {"ringspin first k stops", RINGSPIN_PROFILE, -1, "k", 0},
        {"ringspin j from 0", RINGSPIN_PROFILE, 0, "j", 0.0005},
        {"ringspin k at exactly the step", RINGSPIN_PROFILE, 0, "jk", 0},
        {"ringspin j j k", RINGSPIN_PROFILE, 0, "jjk", 0.0005 + 0.0005 - 0.0005},
        {"ringspin ignores upper case", RINGSPIN_PROFILE, 0, "JJ", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program);
        startCamera(c.profile);
        if (c.start >= 0)
            camera.thetaStep = c.start;
        type(c.keys);
        EXPECT_EQ(camera.thetaStep, c.result);
    }
}

TEST_F(CameraTest, FlatorbitsNegativeStepRunsTheEyeBackwards)
{
    startCamera(FLATORBITS_PROFILE);
    type("kk");
    for (int i = 0; i < 2000; ++i)
        advanceCamera();
    EXPECT_LT(camera.theta, -10.0);  // falls below 0 and keeps falling
}

TEST_F(CameraTest, AxisKeysChangeTheModeAndShowAtTheNextTick)
{
    for (const ProgramCase& c : PROGRAMS) {
        SCOPED_TRACE(c.program);
        startCamera(c.profile);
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
        type("Z");
        EXPECT_EQ(camera.axisMode, c.profile.upperCaseKeys ? AxisMode::Z : AxisMode::X);
        type("y");
        EXPECT_EQ(camera.axisMode, AxisMode::Y);
    }
}

TEST_F(CameraTest, TheYKeyResetsTheUpVectorAtOnceOnlyInRingspin)
{
    for (const ProgramCase& c : PROGRAMS) {
        SCOPED_TRACE(c.program);
        startCamera(c.profile);
        type("x");
        advanceCamera();
        const double upY = camera.upY, upZ = camera.upZ;
        const double eyeY = camera.eyeY;
        type("y");
        if (c.profile.upSetByYKey)
            expectUp(0, 1, 0);
        else
            expectUp(0, upY, upZ);
        EXPECT_EQ(camera.eyeY, eyeY) << "the eye follows at the next tick";
        advanceCamera();
        expectUp(0, 1, 0);
        EXPECT_EQ(camera.eyeY, 0);
    }
}

TEST_F(CameraTest, WhichKeysPostARedisplay)
{
    const struct {
        const char* program;
        const ProgramProfile& profile;
        const char* keys;
        int redisplays;
    } cases[] = {
        {"orrery camera keys", ORRERY_PROFILE, "imjkxyzIMJKXYZ", 0},
        {"orrery other keys", ORRERY_PROFILE, "q\x1b ", 0},
        {"flatorbits camera keys", FLATORBITS_PROFILE, "imjkxyz", 7},
        {"flatorbits other keys", FLATORBITS_PROFILE, "q\x1bI", 3},
        {"ringspin camera keys", RINGSPIN_PROFILE, "imjkxyz", 7},
        {"ringspin other keys", RINGSPIN_PROFILE, "q\x1bIMJKXYZ", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program);
        startCamera(c.profile);
        const OrbitCamera before = camera;
        type(c.keys);
        EXPECT_EQ(glrec::count(glrec::calls, "glutPostRedisplay"), c.redisplays);
        EXPECT_EQ(int(glrec::calls.size()), c.redisplays) << "keys make no other call";
        if (c.keys[0] == 'q') {
            EXPECT_EQ(camera.distance, before.distance);
            EXPECT_EQ(camera.thetaStep, before.thetaStep);
            EXPECT_EQ(camera.axisMode, before.axisMode);
        }
    }
}
