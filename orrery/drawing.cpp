// One frame of orrery: the camera's look-at, both clears, then every sphere,
// star and moon and the tilted planet, each in immediate mode.
#include "orrery/bodies.h"

#include <GL/gl.h>
#include <GL/glut.h>

#include <cmath>

#include "viewer/camera.h"

// Solid spheres
constexpr int LARGE_SLICES = 50;  // slices and stacks of the sun, planets and belt
constexpr int MOON_SLICES = 5;    // slices and stacks of a moon

// Stars
constexpr float STAR_VERTICES = 200;   // vertices per star polygon, a little over half a turn
constexpr double STAR_RADIUS = 2;      // world units
constexpr double STAR_DEPTH_SCALE = 2; // a star lies in the plane z = this * its z

constexpr int EARTH_INDEX = 1;  // element of spheres that the moons circle

// Look, clear the colour and then the depth buffer, draw everything, swap.
void display()
{
    applyCamera();
    glClear(GL_COLOR_BUFFER_BIT);
    glClear(GL_DEPTH_BUFFER_BIT);
    for (int i = 0; i < int(spheres.size()); ++i)
        drawSphere(i);
    for (int i = 0; i < int(stars.size()); ++i)
        drawStar(i);
    for (int i = 0; i < int(moons.size()); ++i)
        drawMoon(i);
    drawTiltedPlanet();
    glutSwapBuffers();
}

// Cosine on x, sine on y, offset on z: an orbit parallel to the x-y plane.
void drawSphere(int i)
{
    const Sphere& s = spheres[size_t(i)];
    glColor3d(s.red, s.green, s.blue);
    glPushMatrix();
    glTranslatef(float(std::cos(s.angle) * s.orbit), float(std::sin(s.angle) * s.orbit), float(s.offset));
    glutSolidSphere(s.radius, LARGE_SLICES, LARGE_SLICES);
    glPopMatrix();
}

// Vertices at whole single-precision "degrees" k from 0 to 199 round
// (x, y); no normal is set, so the last sphere's normal lights the star.
void drawStar(int i)
{
    const Star& st = stars[size_t(i)];
    glBegin(GL_POLYGON);
    glColor3f(1, 1, 1);
    for (float k = 0; k < STAR_VERTICES; k = k + 1) {
        const float a = float(double(k) * double(STAR_DEGREE));
        const float p = float(std::cos(double(a)));
        const float q = float(std::sin(double(a)));
        glVertex3f(float(st.x + STAR_RADIUS * p), float(st.y + STAR_RADIUS * q), float(STAR_DEPTH_SCALE * st.z));
    }
    glEnd();
    glFlush();
}

// A moon circles Earth's position as it is now, in the x-y plane at its own offset.
void drawMoon(int i)
{
    const Sphere& m = moons[size_t(i)];
    const Sphere& e = spheres[EARTH_INDEX];
    glColor3d(m.red, m.green, m.blue);
    glPushMatrix();
    glTranslatef(float(std::cos(e.angle) * e.orbit + std::cos(m.angle) * m.orbit),
                 float(std::sin(e.angle) * e.orbit + std::sin(m.angle) * m.orbit), float(m.offset));
    glutSolidSphere(m.radius, MOON_SLICES, MOON_SLICES);
    glPopMatrix();
}

// Offset on x, sine on y, cosine on z: an orbit parallel to the y-z plane.
void drawTiltedPlanet()
{
    const Sphere& t = tiltedPlanet;
    glColor3d(t.red, t.green, t.blue);
    glPushMatrix();
    glTranslatef(float(t.offset), float(std::sin(t.angle) * t.orbit), float(std::cos(t.angle) * t.orbit));
    glutSolidSphere(t.radius, LARGE_SLICES, LARGE_SLICES);
    glPopMatrix();
}
