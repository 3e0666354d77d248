// The orbit camera shared by the viewers: an eye that circles the world
// origin about one world axis, driven by the keyboard, seen through gluLookAt.
#pragma once

// The world axis about which the eye orbits; each is chosen by the key of its letter.
enum class AxisMode : char { X = 'x', Y = 'y', Z = 'z' };

constexpr unsigned char FASTER_KEY = 'j';  // adds the profile's speed step to thetaStep
constexpr unsigned char SLOWER_KEY = 'k';  // takes it off

// The key that makes the eye orbit about the axis.
constexpr unsigned char axisKey(AxisMode axis) { return static_cast<unsigned char>(axis); }

// The program's one look-at camera; all values in double precision.
struct OrbitCamera {
    double eyeX = 0, eyeY = 0, eyeZ = 0;           // eye position, world units
    double centerX = 0, centerY = 0, centerZ = 0;  // point looked at, always the origin
    double upX = 0, upY = 0, upZ = 0;              // up vector of the look-at, unit length
    double theta = 0;                              // orbit angle, radians
    double thetaStep = 0;                          // angle added on every tick, radians
    double distance = 0;                           // orbit radius, world units
    AxisMode axisMode = AxisMode::Y;               // axis the eye circles; "y" from program start
};

// A program's fixed perspective projection, loaded once at set-up.
struct Perspective {
    double fieldOfView;  // vertical, degrees
    double aspect;       // width / height, whatever the window's shape
    double nearPlane;    // world units
    double farPlane;     // world units
};

extern OrbitCamera camera;

// Set the camera's start values from the program's profile.
void initCamera();
// Move the eye one step along its orbit and place it and the up vector.
void advanceCamera();
// Place the eye and the up vector for the current angle, distance and axis,
// as every tick does after its step (a still page shows a key's effect so).
void placeCamera();
// Load the look-at transform into the modelview matrix.
void applyCamera();
// Load the projection once, at set-up, and leave the projection matrix selected.
void loadPerspective(const Perspective& lens);
// GLUT keyboard callback: distance, angular step and axis keys.
void onKey(unsigned char key, int x, int y);
