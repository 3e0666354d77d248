// The planar orbit scene of flatorbits: a red sun, four planets on circular
// orbits and a field of 1000 twinkling stars, all flat discs in the plane z = 0.
#pragma once

#include <vector>

#include "viewer/program.h"

namespace flatorbits {

constexpr int PLANET_COUNT = 4;  // planets orbiting the sun
constexpr float PI_SINGLE = 3.14159f;  // pi as flatorbits knows it (3.141590118408203125)

// The orbit state of one planet, in single precision.
struct Planet {
    float angle;        // position on the orbit, degrees; wrapped once it passes 360
    float orbitRadius;  // signed orbit radius, world units; negative puts the planet opposite
    float angleStep;    // degrees added to angle on every full tick
};

extern Planet planets[PLANET_COUNT];  // the four planets, in drawing order
extern std::vector<double> starX;     // x of star i, a whole number from -300 to 299
extern std::vector<double> starY;     // y of star i, a whole number from -300 to 299

// One-time GL set-up: black clear colour, the star field, the projection.
void initScene();
// One filled disc of radius size about (x, y) in the plane z = 0, coloured by its size; z is unused.
void drawDisc(float x, float y, float z, float size);
// Display callback: the stars with fresh sizes, the planets, then the sun.
void display();
// Idle callback while SceneMotion is off: only the camera moves.
void tickCamera();
// Idle callback while SceneMotion is on: the camera and the planets move.
void tickAll();

// The program's record (program.cpp).
extern const ViewerProgram PROGRAM;

}  // namespace flatorbits
