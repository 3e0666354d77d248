// A fresh ringspin for each test: recorder cleared, the camera as start-up
// leaves it (SceneMotion off), spinAngle back at 0, and helpers that find a
// ring's or disc's calls in one frame.
#pragma once

#include <gtest/gtest.h>

#include "callmatch.h"
#include "colour.h"
#include "frame.h"
#include "program_cases.h"
#include "viewer_state.h"
#include "ringspin/scene.h"
#include "viewer/camera.h"
#include "viewer/shell.h"

namespace ringspin {

// Layout of one frame's calls: four for the clear and the camera, then each
// ring's begin, 360 colours and vertices and end, then each disc's colour,
// begin, 360 vertices and end, then flush and swap.
constexpr int VERTICES = 360;                   // per ring and per disc
constexpr int FRAME_HEAD = 4;                   // glClear, glMatrixMode, glLoadIdentity, gluLookAt
constexpr int RING_CALLS = 2 + 2 * VERTICES;    // 722
constexpr int DISC_CALLS = 3 + VERTICES;        // 363
constexpr int RING_COUNT = 5;
constexpr int DISC_COUNT = 6;
constexpr int FIRST_DISC = FRAME_HEAD + RING_COUNT * RING_CALLS;  // 3614
constexpr int FRAME_CALLS = FIRST_DISC + DISC_COUNT * DISC_CALLS + 2;  // 5794

// Index of ring k's glBegin, and of disc k's glColor3f (k from 0).
inline size_t ringAt(int k) { return size_t(FRAME_HEAD + k * RING_CALLS); }
inline size_t discAt(int k) { return size_t(FIRST_DISC + k * DISC_CALLS); }
// Index of vertex i of ring k (after its colour), and of disc k.
inline size_t ringVertexAt(int k, int i) { return ringAt(k) + 2 + 2 * size_t(i); }
inline size_t discVertexAt(int k, int i) { return discAt(k) + 2 + size_t(i); }

// The spin as at load.
inline void resetScene() { spinAngle = 0; }

class RingspinTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetViewer(PROGRAM);
        initCamera();
        resetScene();
    }

    static std::vector<glrec::Call> frame() { return frameOf(display); }
};

extern const ProgramCases CASES;  // its rows of the core's tables (cases.cpp)

}  // namespace ringspin

using namespace ringspin;
