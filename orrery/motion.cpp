// orrery's two idle ticks: the camera and light alone, or the camera, light
// and every body one step along its orbit.
#include "orrery/bodies.h"

#include <GL/gl.h>
#include <GL/glut.h>

#include "viewer/camera.h"

namespace orrery {

// Light 1 is directional, its rays coming from the world direction (1, 1, 1).
constexpr GLfloat lightpos[] = {1.0f, 1.0f, 1.0f, 0.0f};  // x, y, z, w = 0: at infinity

constexpr double ANGLE_WRAP = 360.0;  // an angle above this is brought back by it once

// The camera moves on; light 1 is placed under the modelview the last frame
// left (the previous look-at), so it trails the camera by one tick.
void tickCamera()
{
    advanceCamera();
    glLightfv(GL_LIGHT1, GL_POSITION, lightpos);
    glutPostRedisplay();
}

// One step along the orbit, with at most one subtraction of 360.
static void stepAngle(Sphere& body)
{
    body.angle = body.angle + body.speed;
    if (body.angle > ANGLE_WRAP)
        body.angle = body.angle - ANGLE_WRAP;
}

// Camera and light first, then spheres, moons and tiltedPlanet each one step.
void tickAll()
{
    tickCamera();
    for (Sphere& body : spheres)
        stepAngle(body);
    for (Sphere& moon : moons)
        stepAngle(moon);
    stepAngle(tiltedPlanet);
    glutPostRedisplay();
}

}  // namespace orrery
