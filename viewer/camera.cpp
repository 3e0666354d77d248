// The orbit camera: start values, the per-tick advance, the look-at transform
// and the camera keys, all driven by the running program's profile.
#include "viewer/camera.h"

#include <GL/glu.h>
#include <GL/glut.h>

#include <cmath>

#include "viewer/shell.h"

OrbitCamera camera;

// Start on the +Z axis at the profile's distance and step.
void initCamera()
{
    const ProgramProfile& profile = *viewerProfile;
    camera.theta = 0;
    camera.distance = profile.startDistance;
    camera.thetaStep = profile.startThetaStep;
    camera.eyeX = 0, camera.eyeY = 0, camera.eyeZ = camera.distance;
    camera.centerX = 0, camera.centerY = 0, camera.centerZ = 0;
    camera.upX = 0, camera.upY = 1, camera.upZ = 0;
    // ringspin's camera set-up also resets the axis and stops the spin.
    if (profile.motionHold == MotionHold::Flag) {
        camera.axisMode = AxisMode::Y;
        sceneMotion = 0;
    }
}

// Step theta, wrap it once past the full turn, and place eye and up vector.
void advanceCamera()
{
    const ProgramProfile& profile = *viewerProfile;
    camera.theta = camera.theta + camera.thetaStep;
    if (camera.theta > profile.fullTurn)
        camera.theta = camera.theta - profile.fullTurn;

    const double d = camera.distance;
    const double theta = camera.theta;
    const double lead = theta + profile.quarterTurn;
    switch (camera.axisMode) {
    case AxisMode::Y:
        camera.eyeX = d * std::cos(theta);
        camera.eyeY = 0;
        camera.eyeZ = d * std::sin(theta);
        if (!profile.upSetByYKey)
            camera.upX = 0, camera.upY = 1, camera.upZ = 0;
        break;
    case AxisMode::X:
        camera.eyeX = 0;
        camera.eyeY = d * std::cos(theta);
        camera.eyeZ = d * std::sin(theta);
        camera.upX = 0, camera.upY = std::cos(lead), camera.upZ = std::sin(lead);
        break;
    case AxisMode::Z:
        camera.eyeX = d * std::cos(theta);
        camera.eyeY = d * std::sin(theta);
        camera.eyeZ = profile.eyeHeightZ;
        camera.upX = std::cos(lead), camera.upY = std::sin(lead), camera.upZ = 0;
        break;
    }
}

// Modelview = identity, then the camera's look-at.
void applyCamera()
{
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(camera.eyeX, camera.eyeY, camera.eyeZ,
              camera.centerX, camera.centerY, camera.centerZ,
              camera.upX, camera.upY, camera.upZ);
}

// "nearer" key: one distance step closer, held at exactly 0 where the profile says.
static void moveNearer(const ProgramProfile& profile)
{
    if (profile.distanceStopsAtZero && camera.distance == 0)
        camera.distance = 0;
    else
        camera.distance = camera.distance - profile.distanceStep;
}

// "k": one speed step slower, stopping at 0 where the profile says. A step
// equal to speedStep gives 0 whether the test is "at least" or "above".
static void slowDown(const ProgramProfile& profile)
{
    if (profile.speedStopsAtZero && !(camera.thetaStep > profile.speedStep))
        camera.thetaStep = 0;
    else
        camera.thetaStep = camera.thetaStep - profile.speedStep;
}

// Carry out one camera key; false if the key is not a camera key.
static bool applyKey(const ProgramProfile& profile, unsigned char key)
{
    if (key == profile.nearerKey)
        moveNearer(profile);
    else if (key == profile.fartherKey)
        camera.distance = camera.distance + profile.distanceStep;
    else if (key == 'j')
        camera.thetaStep = camera.thetaStep + profile.speedStep;
    else if (key == 'k')
        slowDown(profile);
    else if (key == 'x')
        camera.axisMode = AxisMode::X;
    else if (key == 'z')
        camera.axisMode = AxisMode::Z;
    else if (key == 'y') {
        camera.axisMode = AxisMode::Y;
        if (profile.upSetByYKey)
            camera.upX = 0, camera.upY = 1, camera.upZ = 0;
    } else
        return false;
    return true;
}

// GLUT keyboard callback. The new distance, step or axis shows from the next tick.
void onKey(unsigned char key, int, int)
{
    const ProgramProfile& profile = *viewerProfile;
    if (profile.upperCaseKeys && key >= 'A' && key <= 'Z')
        key = static_cast<unsigned char>(key - 'A' + 'a');
    const bool cameraKey = applyKey(profile, key);
    if (profile.keyRedisplay == KeyRedisplay::EveryKey
        || (profile.keyRedisplay == KeyRedisplay::CameraKeysOnly && cameraKey))
        glutPostRedisplay();
}
