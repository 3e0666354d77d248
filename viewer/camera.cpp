// The orbit camera: start values, the per-tick advance, the look-at transform
// and the camera keys, all driven by the running program's profile.
#include "viewer/camera.h"

#include <GL/glu.h>
#include <GL/glut.h>

#include <cmath>

#include "viewer/state.h"

OrbitCamera camera;

static void setEye(double x, double y, double z)
{
    camera.eyeX = x;
    camera.eyeY = y;
    camera.eyeZ = z;
}

static void setUp(double x, double y, double z)
{
    camera.upX = x;
    camera.upY = y;
    camera.upZ = z;
}

// Start on the +Z axis at the profile's distance and step.
void initCamera()
{
    const ProgramProfile& profile = *viewerProfile;
    camera.theta = 0;
    camera.distance = profile.startDistance;
    camera.thetaStep = profile.startThetaStep;
    setEye(0, 0, camera.distance);
    camera.centerX = 0;
    camera.centerY = 0;
    camera.centerZ = 0;
    setUp(0, 1, 0);
    if (profile.cameraStopsMotion) {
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
    placeCamera();
}

// The eye on its orbit at theta and the up vector for the axis.
void placeCamera()
{
    const ProgramProfile& profile = *viewerProfile;
    const double d = camera.distance;
    const double theta = camera.theta;
    const double lead = theta + profile.quarterTurn;
    switch (camera.axisMode) {
    case AxisMode::Y:
        setEye(d * std::cos(theta), 0, d * std::sin(theta));
        if (!profile.upSetByYKey)
            setUp(0, 1, 0);
        break;
    case AxisMode::X:
        setEye(0, d * std::cos(theta), d * std::sin(theta));
        setUp(0, std::cos(lead), std::sin(lead));
        break;
    case AxisMode::Z:
        setEye(d * std::cos(theta), d * std::sin(theta), profile.eyeHeightZ);
        setUp(std::cos(lead), std::sin(lead), 0);
        break;
    }
}

// Look from where the last tick put the eye; nothing drawn before this moves it.
void applyCamera()
{
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(camera.eyeX, camera.eyeY, camera.eyeZ,
              camera.centerX, camera.centerY, camera.centerZ,
              camera.upX, camera.upY, camera.upZ);
}

// Select the projection matrix, load the identity and the perspective, and
// leave it selected: applyCamera selects the modelview on every frame.
void loadPerspective(const Perspective& lens)
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(lens.fieldOfView, lens.aspect, lens.nearPlane, lens.farPlane);
}

// "nearer" key: one distance step closer; where the profile says, a distance
// of exactly 0 stays 0.
static void moveNearer(const ProgramProfile& profile)
{
    if (!(profile.distanceStopsAtZero && camera.distance == 0))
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
    else if (key == FASTER_KEY)
        camera.thetaStep = camera.thetaStep + profile.speedStep;
    else if (key == SLOWER_KEY)
        slowDown(profile);
    else if (key == axisKey(AxisMode::X))
        camera.axisMode = AxisMode::X;
    else if (key == axisKey(AxisMode::Z))
        camera.axisMode = AxisMode::Z;
    else if (key == axisKey(AxisMode::Y)) {
        camera.axisMode = AxisMode::Y;
        if (profile.upSetByYKey)
            setUp(0, 1, 0);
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
