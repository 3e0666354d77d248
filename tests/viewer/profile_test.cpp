// The three programs' profiles hold the values of their tables; derived
// camera constants equal the decimals they are known by, to the last bit.
#include <GL/glut.h>
#include <gtest/gtest.h>

#include "viewer/camera.h"
#include "viewer/profile.h"

struct ProfileCase {
    const char* program;
    const ProgramProfile& profile;
    int width, height, x, y;
    const char* title;
    unsigned int displayMode;
    double startDistance, startThetaStep, fullTurn, quarterTurn, eyeHeightZ;
    unsigned char nearerKey, fartherKey;
    double distanceStep, speedStep;
};

static const ProfileCase PROFILE_CASES[] = {
    {"orrery", ORRERY_PROFILE, 500, 500, 0, 0, "Velmora", GLUT_DOUBLE | GLUT_RGB | GLUT_DEPTH,
     100, 0.008726555555555555, 6.28312, 1.57, 25, 'i', 'm', 5, 0.01},
    {"flatorbits", FLATORBITS_PROFILE, 800, 800, 0, 0, "Quendal", GLUT_DOUBLE | GLUT_RGB,
     120, 0.008726639217800564, 6.28318023681640625, 1.5707950592041015625, 5, 'm', 'i', 5,
     0.008726639217800564},
    {"ringspin", RINGSPIN_PROFILE, 300, 300, 100, 100, nullptr, GLUT_DOUBLE | GLUT_RGB,
     90, 0.0001745311111111111, 6.28312, 1.57078, 0, 'm', 'i', 1, 0.0005},
};

TEST(ProgramProfile, HoldsEachProgramsWindowAndCameraConstants)
{
    for (const ProfileCase& c : PROFILE_CASES) {
        SCOPED_TRACE(c.program);
        const ProgramProfile& p = c.profile;
        EXPECT_EQ(p.windowWidth, c.width);
        EXPECT_EQ(p.windowHeight, c.height);
        EXPECT_EQ(p.windowX, c.x);
        EXPECT_EQ(p.windowY, c.y);
        if (c.title)
            EXPECT_STREQ(p.title, c.title);
        else
            EXPECT_EQ(p.title, nullptr);
        EXPECT_EQ(p.displayMode, c.displayMode);
        // Exact comparisons: each constant must be the double its expression gives.
        EXPECT_EQ(p.startDistance, c.startDistance);
        EXPECT_EQ(p.startThetaStep, c.startThetaStep);
        EXPECT_EQ(p.fullTurn, c.fullTurn);
        EXPECT_EQ(p.quarterTurn, c.quarterTurn);
        EXPECT_EQ(p.eyeHeightZ, c.eyeHeightZ);
        EXPECT_EQ(p.nearerKey, c.nearerKey);
        EXPECT_EQ(p.fartherKey, c.fartherKey);
        EXPECT_EQ(p.distanceStep, c.distanceStep);
        EXPECT_EQ(p.speedStep, c.speedStep);
    }
}

TEST(ProgramProfile, PiConstantsAreTheirOwnPrecision)
{
    EXPECT_EQ(PI_APPROX, 3.14156);
    EXPECT_EQ(double(PI_SINGLE), 3.141590118408203125);
    // The derived steps are computed in double, not typed as shorter decimals.
    EXPECT_NE(ORRERY_PROFILE.startThetaStep, 0.0087265555);
    EXPECT_NE(FLATORBITS_PROFILE.startThetaStep, 3.14159 / 360);
}
