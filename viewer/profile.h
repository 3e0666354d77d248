// What the viewer core reads of a program: its window, start-up order,
// camera start values and key rules. Each program fills one in its record
// (viewer/program.h).
#pragma once

// Whether the scene set-up runs before or after the callbacks are registered.
enum class StartupOrder { CallbacksThenScene, SceneThenCallbacks };

// The four GLUT callbacks a viewer registers, to list their order.
enum class Callback { Mouse, Keyboard, Display, Idle };

// How a program holds SceneMotion: by its idle callback or in a one-byte flag.
enum class MotionHold { IdleCallback, Flag };

// Which camera keys post a redisplay.
enum class KeyRedisplay { Never, EveryKey, CameraKeysOnly };

struct ProgramProfile {
    // What the program is
    const char* name;               // the program's name, as installed
    const char* summary;            // one line on what it shows
    const char* motionOnText;       // what a left-button press does
    const char* motionOffText;      // what a middle- or right-button press does

    // Window and start-up
    int windowWidth, windowHeight;  // pixels
    int windowX, windowY;           // top-left corner, pixels
    const char* title;              // nullptr: the program's own path, argv[0]
    unsigned int displayMode;       // GLUT display mode bits
    StartupOrder startupOrder;
    Callback callbackOrder[4];      // registration order of the callbacks
    MotionHold motionHold;
    bool cameraStopsMotion;         // initCamera also puts the axis back to "y" and SceneMotion off

    // Camera
    double startDistance;     // world units
    double startThetaStep;    // radians per tick
    double fullTurn;          // wrap limit of theta, radians
    double quarterTurn;       // lead of the up vector in "x" and "z" modes, radians
    double eyeHeightZ;        // eyeZ in "z" mode, world units
    bool upSetByYKey;         // "y" key sets up = (0, 1, 0); advanceCamera leaves it in "y" mode

    // Keys
    unsigned char nearerKey;  // brings the eye nearer
    unsigned char fartherKey; // takes the eye farther
    double distanceStep;      // world units per key
    bool distanceStopsAtZero; // a distance of exactly 0 stays 0
    double speedStep;         // radians per tick, added by "j", taken by "k"
    bool speedStopsAtZero;    // "k" on a step not above speedStep gives 0
    bool upperCaseKeys;       // upper-case letters act as lower-case
    KeyRedisplay keyRedisplay;
};
