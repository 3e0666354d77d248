// orrery's program-wide bodies and its one-time set-up: lighting, material,
// the named bodies, the random belt, moons and stars, and the projection.
#include "orrery/bodies.h"

#include <GL/gl.h>

#include "viewer/camera.h"
#include "viewer/random.h"

namespace orrery {

// Light 1 and light 2, and the material of every body
constexpr GLfloat diffu2[] = {0.5f, 0.5f, 0.5f, 1.0f};   // light 1 diffuse colour
constexpr GLfloat spec2[] = {0.25f, 0.25f, 0.25f, 1.0f}; // light 1 specular colour
constexpr GLfloat amb2[] = {0.0f, 0.0f, 0.0f, 0.0f};     // light 2 ambient colour
constexpr GLfloat amb[] = {0.0f, 0.0f, 0.0f, 1.0f};      // material ambient reflectance
constexpr GLfloat diffu[] = {0.5f, 0.5f, 0.5f, 1.0f};    // material diffuse reflectance
constexpr GLfloat spec[] = {0.5f, 0.5f, 0.5f, 1.0f};     // material specular reflectance
constexpr GLfloat shinnes[] = {1.0f};                     // material shininess exponent

// Named bodies: angle, speed, radius, orbit, red, green, blue, offset
constexpr Sphere SUN = {0, 0, 20, 0, 1.0, 0.5, 0, 0};
constexpr Sphere EARTH = {0, 0.1, 10, 50, 0, 0, 1.0, 0};
constexpr Sphere MARS = {90, 0.06, 14, 80, 1.0, 0, 0, 10};
constexpr Sphere TILTED_PLANET = {90, 0.06, 24, 180, 0.7, 0.6, 0.4, 0};

// Belt bodies: each field from one random integer r (0 to 32767)
constexpr int BELT_COUNT = 100;                 // belt bodies, spheres 3 to 102
constexpr double BELT_OFFSET_SCALE = 1092.0;    // r per world unit of offset (10 to about 40.0064)
constexpr double BELT_OFFSET_BASE = 10.0;       // lowest offset, world units
constexpr int BELT_ANGLES = 360;                // angle = r mod this, a whole number
constexpr int BELT_SPEEDS = 80;                 // speed steps above the slowest
constexpr int BELT_SPEED_BASE = 20;             // slowest speed, thousandths
constexpr double BELT_SPEED_SCALE = 1000.0;     // speed in thousandths (0.020 to 0.099)
constexpr int BELT_RADII = 4;                   // radius = r mod this + 1 (1 to 4)
constexpr double BELT_ORBIT_SCALE = 1638.0;     // r per world unit of orbit (110 to about 130.0043)
constexpr double BELT_ORBIT_BASE = 110.0;       // smallest orbit, world units
constexpr double BELT_RED = 0.5, BELT_GREEN = 0.1, BELT_BLUE = 0.25;  // colour of every belt body

// Moons: each field from one random integer r
constexpr int MOON_COUNT = 1000;                // moons circling Earth
constexpr int MOON_ANGLES = 360;                // angle = r mod this, a whole number
constexpr int MOON_SPEEDS = 120;                // speed steps above the slowest
constexpr int MOON_SPEED_BASE = 50;             // slowest speed, 400ths
constexpr double MOON_SPEED_SCALE = 400.0;      // speed in 400ths (0.125 to 0.4225)
constexpr int MOON_RADII = 4;                   // radius = (r mod this + 1) sixths
constexpr double MOON_RADIUS_SCALE = 6.0;       // radius in sixths of a world unit
constexpr double MOON_ORBIT_SCALE = 5461.0;     // r per world unit of orbit (12 to about 18.0002)
constexpr double MOON_ORBIT_BASE = 12.0;        // smallest orbit about Earth, world units

// Stars: each coordinate from one random integer r
constexpr int STAR_COUNT = 50;                  // background stars
constexpr int STAR_SPREAD = 1500;               // coordinate = r mod this - STAR_SHIFT
constexpr int STAR_SHIFT = 750;                 // so coordinates run from -750 to 749

// Projection: 90 degrees vertical, aspect 1 whatever the window's shape,
// near and far planes 0.1 and 2000 world units
constexpr Perspective LENS = {90, 1.0, 0.1, 2000.0};

std::vector<Sphere> spheres;
std::vector<Sphere> moons;
std::vector<Star> stars;
Sphere tiltedPlanet = {};

// Lights 1 and 2 on, light 0 off, colour material at the GL default, depth test.
static void enableLighting()
{
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT1);
    glEnable(GL_LIGHT2);
    glEnable(GL_DEPTH_TEST);
}

// Light colours, then the material of front and back faces.
static void setLightsAndMaterial()
{
    glLightfv(GL_LIGHT1, GL_DIFFUSE, diffu2);
    glLightfv(GL_LIGHT1, GL_SPECULAR, spec2);
    glLightfv(GL_LIGHT2, GL_AMBIENT, amb2);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, amb);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, diffu);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, spec);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SHININESS, shinnes);
}

// A belt body from five draws, taken in field order: offset, angle, speed,
// radius, orbit.
static Sphere makeBeltBody()
{
    Sphere body = {};
    body.offset = randomInt() / BELT_OFFSET_SCALE + BELT_OFFSET_BASE;
    body.angle = randomInt() % BELT_ANGLES;
    body.speed = (randomInt() % BELT_SPEEDS + BELT_SPEED_BASE) / BELT_SPEED_SCALE;
    body.radius = randomInt() % BELT_RADII + 1;
    body.orbit = randomInt() / BELT_ORBIT_SCALE + BELT_ORBIT_BASE;
    body.red = BELT_RED;
    body.green = BELT_GREEN;
    body.blue = BELT_BLUE;
    return body;
}

// A white moon in the plane z = 0 from four draws: angle, speed, radius, orbit.
static Sphere makeMoon()
{
    Sphere moon = {};
    moon.angle = randomInt() % MOON_ANGLES;
    moon.speed = (randomInt() % MOON_SPEEDS + MOON_SPEED_BASE) / MOON_SPEED_SCALE;
    moon.radius = (randomInt() % MOON_RADII + 1) / MOON_RADIUS_SCALE;
    moon.orbit = randomInt() / MOON_ORBIT_SCALE + MOON_ORBIT_BASE;
    moon.red = 1.0;
    moon.green = 1.0;
    moon.blue = 1.0;
    moon.offset = 0;
    return moon;
}

// One star coordinate: a whole number from -750 to 749.
static double starCoordinate()
{
    return randomInt() % STAR_SPREAD - STAR_SHIFT;
}

// A star from three draws: x, y, z.
static Star makeStar()
{
    Star star = {};
    star.x = starCoordinate();
    star.y = starCoordinate();
    star.z = starCoordinate();
    return star;
}

// Sun, Earth and Mars first, so Earth is element 1; then tiltedPlanet, and
// the belt, moons and stars in that order of draws.
static void buildBodies()
{
    spheres.push_back(SUN);
    spheres.push_back(EARTH);
    spheres.push_back(MARS);
    tiltedPlanet = TILTED_PLANET;
    for (int i = 0; i < BELT_COUNT; ++i)
        spheres.push_back(makeBeltBody());
    for (int i = 0; i < MOON_COUNT; ++i)
        moons.push_back(makeMoon());
    for (int i = 0; i < STAR_COUNT; ++i)
        stars.push_back(makeStar());
}

// Black clear colour, white current colour, and the fixed projection, left
// selected: display selects the modelview itself.
static void setViewState()
{
    glClearColor(0, 0, 0, 0);
    glColor3f(1, 1, 1);
    loadPerspective(LENS);
}

// Called once by main after the window exists, before initCamera.
void initScene()
{
    enableLighting();
    setLightsAndMaterial();
    buildBodies();
    setViewState();
}

}  // namespace orrery
