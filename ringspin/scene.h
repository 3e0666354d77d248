// The ring-and-disc scene of ringspin: five banded rings and six discs that
// turn about the world Z axis while the spin is on.
#pragma once

#include "viewer/program.h"

namespace ringspin {

// Spin value, single precision; an object turns by spinAngle * spinFactor radians.
extern float spinAngle;

// One-time GL set-up: black clear colour, flat shading, the projection.
void initScene();
// Display callback: the five rings, then the six discs, then the buffer swap.
void display();
// Idle callback: the camera always moves, the spin only while SceneMotion is on.
void tickAll();
// Band value of vertex i of a ring of n vertices: (i * 100) / n, truncated.
int bandValue(int i, int n);
// A closed loop of n vertices in ten colour bands, turned by spinAngle * spinFactor.
void drawRing(float x, float y, float z, float radius, int n, float spinFactor);
// A filled fan of n rim vertices in the current colour, turned about the world Z axis.
void drawSpinDisc(float x, float y, float z, float radius, int n, float spinFactor);

// The program's record (program.cpp).
extern const ViewerProgram PROGRAM;

}  // namespace ringspin
