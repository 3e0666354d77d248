// The ring-and-disc scene of ringspin: GL set-up, the frame of five banded
// rings and six discs, and the tick that turns them all by spinAngle.
#include "ringspin/scene.h"

#include <GL/gl.h>
#include <GL/glut.h>

#include <cmath>
#include <cstdint>

#include "viewer/camera.h"
#include "viewer/state.h"
#include "viewer/table.h"

namespace ringspin {

// Projection: 90 degrees vertical, aspect 1 whatever the window's shape,
// near and far planes 0.1 and 200 world units
constexpr Perspective LENS = {90, 1, 0.1, 200};

// Vertex angles
constexpr double LOOP_ANGLE = 6.28318;  // radians spread over a loop's n vertices, a little less than 2 pi
constexpr std::int64_t BAND_SCALE = 100;  // band value p runs from 0 towards this over a ring
constexpr int DISC_VERTICES = 360;        // rim vertices of every disc that display draws

// Spin
constexpr double SPIN_STEP = 0.01;  // added to spinAngle per tick; radians at spinFactor 1
constexpr double SPIN_WRAP = 360;   // spinAngle is brought back by this once it exceeds it

// One colour band of a ring: the band holds while p is at most `upper`,
// bands tested in order, so each band starts just above the previous one.
struct RingBand {
    int upper;               // highest band value p of the band
    float red, green, blue;  // colour components, 0 to 1
};

constexpr RingBand RING_BANDS[] = {
    {10, 1, 0.5f, 0},         // orange: p 0 to 10, eleven values
    {20, 1, 0, 0},            // red
    {30, 1, 1, 0},            // yellow
    {40, 0, 1, 0},            // green
    {50, 0, 1, 1},            // cyan
    {60, 0, 0, 1},            // blue
    {70, 1, 0, 1},            // magenta
    {80, 0.5f, 0.5f, 0.5f},   // grey
    {90, 1, 1, 1},            // white
    {100, 0.5f, 0.5f, 0.5f},  // grey again, as band 8
};

// A ring centred at (x, y) in the plane Z = z.
struct Ring {
    float x, y, z;     // centre, world units
    float radius;      // world units
    int n;             // vertices
    float spinFactor;  // rotation per unit of spinAngle
};

// A disc drawn in one colour, riding a ring or above the centre.
struct Disc {
    float red, green, blue;  // colour components, 0 to 1
    float x, y, z;           // centre before the spin, world units
    float radius;            // world units
    int n;                   // rim vertices
    float spinFactor;        // rotation per unit of spinAngle
};

// The five rings, in drawing order, stacked from Z = 20 down to Z = 1.
constexpr Ring RINGS[] = {
    {0, 0, 20, 5, 360, 1},
    {0, 0, 15, 10, 360, 0.5f},
    {0, 0, 10, 20, 360, 0.25f},
    {0, 0, 5, 35, 360, 0.1f},
    {0, 0, 1, 50, 360, 0.05f},
};

// The six discs, in drawing order: one above the centre, then one on each
// ring's vertex 0 with that ring's level and spinFactor.
constexpr Disc DISCS[] = {
    {1, 1, 0, 0, 0, 25, 2, DISC_VERTICES, 1},         // yellow
    {1, 0, 0, 5, 0, 20, 2, DISC_VERTICES, 1},         // red
    {0, 1, 0, 10, 0, 15, 2.5f, DISC_VERTICES, 0.5f},  // green
    {0, 0, 1, 20, 0, 10, 4, DISC_VERTICES, 0.25f},    // blue
    {1, 0, 1, 35, 0, 5, 5, DISC_VERTICES, 0.1f},      // magenta
    {0, 1, 1, 50, 0, 1, 7, DISC_VERTICES, 0.05f},     // cyan
};

float spinAngle = 0;

// Black background, flat shading, and the fixed projection; the matrix mode
// is left at GL_PROJECTION, since applyCamera selects the modelview each frame.
void initScene()
{
    glClearColor(0, 0, 0, 0);
    glShadeModel(GL_FLAT);
    loadPerspective(LENS);
}

// The band value of vertex i of n: (i * 100) / n, truncated. The product is
// formed in 64 bits so that a ring of more than 21,474,836 vertices cannot
// overflow it; the quotient of 0 <= i < n is at most 99.
int bandValue(int i, int n)
{
    return static_cast<int>(std::int64_t{i} * BAND_SCALE / n);
}

// Set the colour of the first band whose upper value p does not exceed; a p
// above every band sets nothing.
static void setBandColour(int p)
{
    for (const RingBand& band : RING_BANDS) {
        if (p <= band.upper) {
            glColor3f(band.red, band.green, band.blue);
            return;
        }
    }
}

// Vertex i sits at (i * 6.28318) / n plus the ring's rotation, the product
// spinAngle * spinFactor kept in double precision.
void drawRing(float x, float y, float z, float radius, int n, float spinFactor)
{
    const double rotation = double(spinAngle) * double(spinFactor);
    glBegin(GL_LINE_LOOP);
    for (int i = 0; i < n; ++i) {
        setBandColour(bandValue(i, n));
        const double a = (i * LOOP_ANGLE) / n + rotation;
        glVertex3f(float(std::cos(a) * radius + x), float(std::sin(a) * radius + y), z);
    }
    glEnd();
}

// Cosine and sine of one rim angle.
struct RimDirection {
    double cos, sin;
};

// The direction of rim vertex i of n, at the quadratic angle i * ((i * 6.28318) / n).
static RimDirection rimDirection(int i, int n)
{
    const double t = (i * LOOP_ANGLE) / n;
    const double a = i * t;
    return {std::cos(a), std::sin(a)};
}

// The rim angles of a disc do not depend on the disc or the frame, so for the
// discs that display draws (n = 360) their cosines and sines are computed
// once, with the very same expressions: every vertex stays the same.
static const auto& rimTable()
{
    return tableOnce<DISC_VERTICES>([](std::size_t i) { return rimDirection(int(i), DISC_VERTICES); });
}

// Rim vertex i sits at the quadratic angle i * ((i * 6.28318) / n); the rim
// point is then turned by the single-precision rotation s about the world Z
// axis through the origin, so an off-centre disc travels round the origin.
// The rotation is the same for every vertex, so its cosine and sine are taken
// once per disc.
void drawSpinDisc(float x, float y, float z, float radius, int n, float spinFactor)
{
    const float s = float(double(spinAngle) * double(spinFactor));
    const float cs = float(std::cos(double(s)));
    const float sn = float(std::sin(double(s)));
    const RimDirection* table = n == DISC_VERTICES ? rimTable().data() : nullptr;
    glBegin(GL_TRIANGLE_FAN);
    for (int i = 0; i < n; ++i) {
        const RimDirection rim = table != nullptr ? table[i] : rimDirection(i, n);
        const float px = float(rim.cos * radius + x);
        const float py = float(rim.sin * radius + y);
        glVertex3f(float(double(cs) * px - double(sn) * py), float(double(cs) * py + double(sn) * px), z);
    }
    glEnd();
}

// One frame: no depth test, so the discs, drawn last, cover the rings and
// each disc covers the discs before it.
void display()
{
    glClear(GL_COLOR_BUFFER_BIT);
    applyCamera();
    for (const Ring& ring : RINGS)
        drawRing(ring.x, ring.y, ring.z, ring.radius, ring.n, ring.spinFactor);
    for (const Disc& disc : DISCS) {
        glColor3f(disc.red, disc.green, disc.blue);
        drawSpinDisc(disc.x, disc.y, disc.z, disc.radius, disc.n, disc.spinFactor);
    }
    glFlush();
    glutSwapBuffers();
}

// Advance spinAngle by the double step, stored in single precision, and bring
// it back by 360 once when it has passed 360.
static void stepSpin()
{
    spinAngle = float(spinAngle + SPIN_STEP);
    if (spinAngle > SPIN_WRAP)
        spinAngle = float(spinAngle - SPIN_WRAP);
}

// The camera moves on every tick; the spin only while the flag holds 1.
void tickAll()
{
    advanceCamera();
    if (sceneMotion == 1)
        stepSpin();
    glutPostRedisplay();
}

}  // namespace ringspin
