// The bodies of orrery's lit solar system and the procedures that set up,
// draw and move them.
#pragma once

#include <vector>

#include "viewer/program.h"

namespace orrery {

// Radians per star vertex: the single-precision value nearest 3.14159 / 180.
constexpr float STAR_DEGREE = float(3.14159 / 180);

// One drawn body. Its angle is stepped and wrapped as degrees but drawn as radians.
struct Sphere {
    double angle;   // position on the orbit, handed to sine and cosine as radians
    double speed;   // added to angle on every full tick
    double radius;  // radius of the solid sphere, world units
    double orbit;   // distance of the centre from the orbit's centre, world units
    double red;     // colour components, 0 to 1
    double green;
    double blue;
    double offset;  // z of the orbit plane (x for tiltedPlanet), world units
};

// One background star, drawn in the plane z = 2 * z.
struct Star {
    double x, y, z;  // world units
};

extern std::vector<Sphere> spheres;  // Sun, Earth, Mars, then the belt of 100
extern std::vector<Sphere> moons;    // 1000 white moons circling Earth
extern std::vector<Star> stars;      // 50 background stars
extern Sphere tiltedPlanet;          // the large planet orbiting in the y-z plane

// One-time set-up: lighting, material, every body, the projection.
void initScene();
// Display callback: look, clear, then spheres, stars, moons and tiltedPlanet.
void display();
// Draw element i of spheres at its place on its orbit about the z axis.
void drawSphere(int i);
// Draw element i of stars as a flat white polygon of 200 vertices.
void drawStar(int i);
// Draw element i of moons on its orbit about Earth's current position.
void drawMoon(int i);
// Draw tiltedPlanet on its orbit about the x axis.
void drawTiltedPlanet();
// Idle callback while the bodies stand still: camera, light, redisplay.
void tickCamera();
// Idle callback while the bodies move: tickCamera, then every body one step.
void tickAll();

// The program's record (program.cpp).
extern const ViewerProgram PROGRAM;

}  // namespace orrery
