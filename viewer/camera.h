// The orbit camera shared by the three viewers: an eye that circles the world
// origin about one world axis, driven by the keyboard, seen through gluLookAt.
#pragma once

constexpr double PI_APPROX = 3.14156;  // pi as orrery's and ringspin's cameras know it
constexpr float PI_SINGLE = 3.14159f;  // pi as flatorbits knows it (3.141590118408203125)

// The world axis about which the eye orbits.
enum class AxisMode : char { X = 'x', Y = 'y', Z = 'z' };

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

extern OrbitCamera camera;

// Set the camera's start values from the program's profile.
void initCamera();
// Move the eye one step along its orbit and place it and the up vector.
void advanceCamera();
// Load the look-at transform into the modelview matrix.
void applyCamera();
// GLUT keyboard callback: distance, angular step and axis keys.
void onKey(unsigned char key, int x, int y);
