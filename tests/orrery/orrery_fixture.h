// A fresh orrery for each test: recorder cleared, empty holders, the random
// integers restarted, the camera as start-up leaves it, and the layout of one
// frame's calls for finding a body's calls by its index.
#pragma once

#include <gtest/gtest.h>

#include <GL/glut.h>

#include <cstring>

#include "callmatch.h"
#include "frame.h"
#include "program_cases.h"
#include "viewer_state.h"
#include "orrery/bodies.h"
#include "viewer/camera.h"
#include "viewer/random.h"
#include "viewer/shell.h"

namespace orrery {

// Layout of one frame: five calls for the look-at and the two clears, five per
// solid sphere, 204 per star (begin, colour, 200 vertices, end, flush), the
// swap at the end.
constexpr int SPHERE_COUNT = 103;
constexpr int MOON_COUNT = 1000;
constexpr int STAR_COUNT = 50;
constexpr int STAR_VERTICES = 200;
constexpr int FRAME_HEAD = 5;
constexpr int BODY_CALLS = 5;
constexpr int STAR_CALLS = STAR_VERTICES + 4;
constexpr int FIRST_STAR = FRAME_HEAD + SPHERE_COUNT * BODY_CALLS;    // 520
constexpr int FIRST_MOON = FIRST_STAR + STAR_COUNT * STAR_CALLS;      // 10720
constexpr int TILTED_AT = FIRST_MOON + MOON_COUNT * BODY_CALLS;       // 15720
constexpr int FRAME_CALLS = TILTED_AT + BODY_CALLS + 1;               // 15726

// Index of the first call (the colour) of sphere i, star i and moon i.
inline size_t sphereAt(int i) { return size_t(FRAME_HEAD + i * BODY_CALLS); }
inline size_t starAt(int i) { return size_t(FIRST_STAR + i * STAR_CALLS); }
inline size_t moonAt(int i) { return size_t(FIRST_MOON + i * BODY_CALLS); }
// Index of vertex k of star i, after its glBegin and glColor3f.
inline size_t starVertexAt(int i, int k) { return starAt(i) + 2 + size_t(k); }

// The five calls that draw one solid sphere.
inline std::vector<glrec::Call> bodyCalls(double red, double green, double blue, float x, float y, float z,
                                          double radius, int slices)
{
    using glrec::call;
    return {call("glColor3d", red, green, blue), call("glPushMatrix"), call("glTranslatef", x, y, z),
            call("glutSolidSphere", radius, slices, slices), call("glPopMatrix")};
}

// Two spheres hold the same bits in every field (of eight doubles, no padding).
static_assert(sizeof(Sphere) == 8 * sizeof(double));
inline bool sameSphere(const Sphere& a, const Sphere& b) { return std::memcmp(&a, &b, sizeof(Sphere)) == 0; }

// Every call of initScene, in order, with its exact arguments.
inline const std::vector<glrec::Call> INIT_SCENE_CALLS = {
    glrec::call("glEnable", glrec::E{GL_COLOR_MATERIAL}),
    glrec::call("glEnable", glrec::E{GL_LIGHTING}),
    glrec::call("glEnable", glrec::E{GL_LIGHT1}),
    glrec::call("glEnable", glrec::E{GL_LIGHT2}),
    glrec::call("glEnable", glrec::E{GL_DEPTH_TEST}),
    glrec::call("glLightfv", glrec::E{GL_LIGHT1}, glrec::E{GL_DIFFUSE}, 0.5f, 0.5f, 0.5f, 1.0f),
    glrec::call("glLightfv", glrec::E{GL_LIGHT1}, glrec::E{GL_SPECULAR}, 0.25f, 0.25f, 0.25f, 1.0f),
    glrec::call("glLightfv", glrec::E{GL_LIGHT2}, glrec::E{GL_AMBIENT}, 0.0f, 0.0f, 0.0f, 0.0f),
    glrec::call("glMaterialfv", glrec::E{GL_FRONT_AND_BACK}, glrec::E{GL_AMBIENT}, 0.0f, 0.0f, 0.0f, 1.0f),
    glrec::call("glMaterialfv", glrec::E{GL_FRONT_AND_BACK}, glrec::E{GL_DIFFUSE}, 0.5f, 0.5f, 0.5f, 1.0f),
    glrec::call("glMaterialfv", glrec::E{GL_FRONT_AND_BACK}, glrec::E{GL_SPECULAR}, 0.5f, 0.5f, 0.5f, 1.0f),
    glrec::call("glMaterialfv", glrec::E{GL_FRONT_AND_BACK}, glrec::E{GL_SHININESS}, 1.0f),
    glrec::call("glClearColor", 0.0f, 0.0f, 0.0f, 0.0f),
    glrec::call("glColor3f", 1.0f, 1.0f, 1.0f),
    glrec::call("glMatrixMode", glrec::E{GL_PROJECTION}),
    glrec::call("glLoadIdentity"),
    glrec::call("gluPerspective", 90.0, 1.0, 0.1, 2000.0),
};

// Empty holders and the generator at its program-start state.
inline void resetScene()
{
    spheres.clear();
    moons.clear();
    stars.clear();
    tiltedPlanet = {};
    randomState = 1;
}

class OrreryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetViewer(PROGRAM);
        resetScene();
    }

    void TearDown() override { glrec::recording = true; }

    static std::vector<glrec::Call> frame() { return frameOf(display); }

    // The scene and camera as start-up leaves them, with nothing recorded.
    static void buildScene()
    {
        initScene();
        initCamera();
        glrec::calls.clear();
    }

    // Full ticks with the recorder off, for runs of thousands.
    static void ticksQuietly(int ticks, void (*tick)() = tickAll) { ::ticksQuietly(ticks, tick); }
};

extern const ProgramCases CASES;  // its rows of the core's tables (cases.cpp)

}  // namespace orrery

using namespace orrery;
