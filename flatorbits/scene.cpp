// The planar orbit scene of flatorbits: set-up of the star field and the
// projection, the disc drawing, the frame, and the two idle ticks.
#include "flatorbits/scene.h"

#include <GL/gl.h>
#include <GL/glut.h>

#include <cmath>

#include "viewer/camera.h"
#include "viewer/random.h"
#include "viewer/table.h"

namespace flatorbits {

// Projection: 90 degrees vertical, aspect 1 whatever the window's shape,
// near and far planes 0.1 and 400 world units
constexpr Perspective LENS = {90, 1, 0.1, 400};

// Star field
constexpr int STAR_COUNT = 1000;       // stars made by initScene
constexpr int STAR_SPAN = 600;         // a coordinate is (r mod 600) - 300 ...
constexpr int STAR_OFFSET = 300;       // ... a whole number from -300 to 299
constexpr double STAR_SIZE_SCALE = RANDOM_MAX;  // star size = r / 32767, 0 to 1

// Disc outline
constexpr double DISC_ANGLE_STEP = 3.14159 / 360;  // radians between outline vertices
constexpr int DISC_FIRST_VERTEX = -360;  // outline runs from the bottom ...
constexpr int DISC_LAST_VERTEX = 360;    // ... round to the bottom again: 721 vertices
constexpr int DISC_VERTICES = DISC_LAST_VERTEX - DISC_FIRST_VERTEX + 1;

// Planet motion
constexpr double DEGREES_PER_TURN = 360;  // planet angles are in degrees, wrapped above this

// Disc sizes drawn by display
constexpr float PLANET_SIZES[PLANET_COUNT] = {2.5f, 8, 7, 4};  // radii of planets 1 to 4, world units
constexpr float SUN_SIZE = 11;                                  // radius of the sun, world units

// A disc colour chosen by an exact match of the disc's size.
struct SizeColour {
    float size;              // disc radius that selects the colour
    float red, green, blue;  // colour components, 0 to 1
};

// Colours by size, tested in this order; a size below 1 (a star) is white,
// any other size keeps the current colour.
constexpr SizeColour SIZE_COLOURS[] = {
    {SUN_SIZE, 1, 0, 0},                 // red
    {PLANET_SIZES[0], 1, 0.7f, 0},       // orange
    {PLANET_SIZES[1], 0.2f, 0.7f, 0.9f}, // sky blue
    {PLANET_SIZES[2], 0, 0.9f, 0},       // green
    {PLANET_SIZES[3], 0.9f, 0.3f, 0.5f}, // pink
};
constexpr float STAR_LIMIT = 1;  // sizes strictly below this are drawn white
constexpr float STAR_RED = 1, STAR_GREEN = 1, STAR_BLUE = 1;  // star colour

Planet planets[PLANET_COUNT] = {
    {30, -30, 4},
    {40, 100, 2},
    {-50, 50, 2.5f},
    {-70, -70, 3.4f},
};
std::vector<double> starX;
std::vector<double> starY;

// A planet's position in the plane z = 0, single precision.
struct PlanetPosition {
    float x, y;  // world units
};

// Black background, the star field from the random integers (x, y, x, y, ...),
// and the fixed projection; the matrix mode is left at GL_PROJECTION, since
// applyCamera selects the modelview on every frame.
void initScene()
{
    glClearColor(0, 0, 0, 0);
    starX.reserve(starX.size() + STAR_COUNT);
    starY.reserve(starY.size() + STAR_COUNT);
    for (int i = 0; i < STAR_COUNT; ++i) {
        starX.push_back(randomInt() % STAR_SPAN - STAR_OFFSET);
        starY.push_back(randomInt() % STAR_SPAN - STAR_OFFSET);
    }
    loadPerspective(LENS);
}

// Set the colour that the disc's size selects, if any.
static void setSizeColour(float size)
{
    for (const SizeColour& entry : SIZE_COLOURS) {
        if (size == entry.size) {
            glColor3f(entry.red, entry.green, entry.blue);
            return;
        }
    }
    if (size < STAR_LIMIT)
        glColor3f(STAR_RED, STAR_GREEN, STAR_BLUE);
}

// Sine and cosine of one outline angle.
struct OutlineDirection {
    double sin, cos;
};

// The outline angles i * step are the same for every disc and every frame, so
// their sines and cosines are computed once, from the very same angles: every
// vertex stays the same, at a fraction of the cost.
static const auto& outlineTable()
{
    return tableOnce<DISC_VERTICES>([](std::size_t vertex) {
        const int i = DISC_FIRST_VERTEX + int(vertex);
        const double a = i * DISC_ANGLE_STEP;
        return OutlineDirection{std::sin(a), std::cos(a)};
    });
}

// A filled polygon of 721 outline vertices, sine on x and cosine on y, each
// coordinate rounded to single precision before it is sent.
void drawDisc(float x, float y, float, float size)
{
    const auto& outline = outlineTable();
    glBegin(GL_POLYGON);
    setSizeColour(size);
    for (const OutlineDirection& direction : outline) {
        const float vx = float(x + size * direction.sin);
        const float vy = float(y + size * direction.cos);
        glVertex2d(vx, vy);
    }
    glEnd();
}

// Where a planet stands: its angle in degrees turned into radians with
// PI_SINGLE, then scaled by the signed orbit radius.
static PlanetPosition planetPosition(const Planet& planet)
{
    const double theta = double(PI_SINGLE) * 2 * double(planet.angle) / DEGREES_PER_TURN;
    return {float(std::cos(theta) * planet.orbitRadius), float(std::sin(theta) * planet.orbitRadius)};
}

// One frame: every star with a fresh random size, then the planets, then the
// sun on top; no depth test, so later discs cover earlier ones.
void display()
{
    glClear(GL_COLOR_BUFFER_BIT);
    applyCamera();
    PlanetPosition positions[PLANET_COUNT];
    for (int k = 0; k < PLANET_COUNT; ++k)
        positions[k] = planetPosition(planets[k]);
    for (size_t i = 0; i < starX.size(); ++i) {
        const float size = float(randomInt() / STAR_SIZE_SCALE);
        drawDisc(float(starX[i]), float(starY[i]), 0, size);
    }
    for (int k = 0; k < PLANET_COUNT; ++k)
        drawDisc(positions[k].x, positions[k].y, 0, PLANET_SIZES[k]);
    drawDisc(0, 0, 0, SUN_SIZE);
    glFlush();
    glutSwapBuffers();
}

// The camera moves one step and a redisplay is requested.
void tickCamera()
{
    advanceCamera();
    glutPostRedisplay();
}

// The camera tick, then every planet advances by its step, then every angle
// past 360 is brought back by 360 once; negative angles are left to rise.
void tickAll()
{
    tickCamera();
    for (Planet& planet : planets)
        planet.angle = float(double(planet.angle) + double(planet.angleStep));
    for (Planet& planet : planets) {
        if (planet.angle > DEGREES_PER_TURN)
            planet.angle = float(double(planet.angle) - DEGREES_PER_TURN);
    }
    glutPostRedisplay();
}

}  // namespace flatorbits
