// One frame of orrery: the camera's look-at, both clears, then every sphere,
// star and moon and the tilted planet, each in immediate mode.
#include "orrery/bodies.h"

#include <GL/gl.h>
#include <GL/glut.h>

#include <cmath>

#include "viewer/camera.h"
#include "viewer/table.h"

namespace orrery {

// Solid spheres
constexpr int LARGE_SLICES = 50;  // slices and stacks of the sun, planets and belt
constexpr int MOON_SLICES = 5;    // slices and stacks of a moon

// Stars
constexpr int STAR_VERTICES = 200;     // vertices per star polygon, a little over half a turn
constexpr double STAR_RADIUS = 2;      // world units
constexpr double STAR_DEPTH_SCALE = 2; // a star lies in the plane z = this * its z

constexpr int EARTH_INDEX = 1;  // element of spheres that the moons circle

// Earth's place in the x-y plane in the frame being drawn. Every moon circles
// it, so display computes it once per frame, just before the moons, rather
// than once per moon.
static double earthX, earthY;  // cos(angle) * orbit, sin(angle) * orbit

static void placeEarth()
{
    const Sphere& e = spheres[EARTH_INDEX];
    earthX = std::cos(e.angle) * e.orbit;
    earthY = std::sin(e.angle) * e.orbit;
}

// One body in its colour: a solid sphere of its radius at the given place.
static void drawBody(const Sphere& body, float x, float y, float z, int slices)
{
    glColor3d(body.red, body.green, body.blue);
    glPushMatrix();
    glTranslatef(x, y, z);
    glutSolidSphere(body.radius, slices, slices);
    glPopMatrix();
}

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
    if (!moons.empty())  // before set-up there is no Earth to circle
        placeEarth();
    for (int i = 0; i < int(moons.size()); ++i)
        drawMoon(i);
    drawTiltedPlanet();
    glutSwapBuffers();
}

// Cosine on x, sine on y, offset on z: an orbit parallel to the x-y plane.
void drawSphere(int i)
{
    const Sphere& s = spheres[size_t(i)];
    drawBody(s, float(std::cos(s.angle) * s.orbit), float(std::sin(s.angle) * s.orbit), float(s.offset),
             LARGE_SLICES);
}

// Cosine and sine of one star vertex's angle, single precision.
struct StarDirection {
    float p, q;
};

// The vertex angles k * STAR_DEGREE, k a single-precision counter from 0, are
// the same for every star and every frame, so their cosines and sines are
// computed once, with the very same roundings: every vertex stays the same.
static const auto& starTable()
{
    return tableOnce<STAR_VERTICES>([](std::size_t vertex) {
        const float k = float(vertex);
        const float a = float(double(k) * double(STAR_DEGREE));
        return StarDirection{float(std::cos(double(a))), float(std::sin(double(a)))};
    });
}

// Vertices at whole single-precision "degrees" k from 0 to 199 round
// (x, y); no normal is set, so the last sphere's normal lights the star.
void drawStar(int i)
{
    const Star& st = stars[size_t(i)];
    const auto& directions = starTable();
    glBegin(GL_POLYGON);
    glColor3f(1, 1, 1);
    for (const StarDirection& d : directions)
        glVertex3f(float(st.x + STAR_RADIUS * d.p), float(st.y + STAR_RADIUS * d.q), float(STAR_DEPTH_SCALE * st.z));
    glEnd();
    glFlush();
}

// A moon circles Earth's place in this frame, in the x-y plane at its own offset.
void drawMoon(int i)
{
    const Sphere& m = moons[size_t(i)];
    drawBody(m, float(earthX + std::cos(m.angle) * m.orbit), float(earthY + std::sin(m.angle) * m.orbit),
             float(m.offset), MOON_SLICES);
}

// Offset on x, sine on y, cosine on z: an orbit parallel to the y-z plane.
void drawTiltedPlanet()
{
    const Sphere& t = tiltedPlanet;
    drawBody(t, float(t.offset), float(std::sin(t.angle) * t.orbit), float(std::cos(t.angle) * t.orbit),
             LARGE_SLICES);
}

}  // namespace orrery
