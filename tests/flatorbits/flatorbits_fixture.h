// A fresh flatorbits for each test: recorder cleared, camera as start-up
// leaves it, planets at their load-time values, no stars, the generator
// restarted; and helpers that cut a frame into its discs.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>
#include <string_view>
#include <utility>

#include "callmatch.h"
#include "colour.h"
#include "frame.h"
#include "program_cases.h"
#include "viewer_state.h"
#include "flatorbits/scene.h"
#include "viewer/camera.h"
#include "viewer/random.h"
#include "viewer/shell.h"

namespace flatorbits {

// Layout of one frame: glClear and the three camera calls, 1005 discs of
// glBegin, glColor3f (absent for a size-1 star), 721 vertices and glEnd,
// then glFlush and glutSwapBuffers.
constexpr int STARS = 1000;
constexpr int DISC_VERTICES = 721;
constexpr int FRAME_HEAD = 4;
constexpr int DISCS = STARS + PLANET_COUNT + 1;                   // stars, planets, sun
constexpr int COLOURED_DISC_CALLS = 3 + DISC_VERTICES;            // 724
constexpr int FULL_FRAME_CALLS = FRAME_HEAD + DISCS * COLOURED_DISC_CALLS + 2;  // 727,626

// The planets as the program loads them, to put them back before each test.
inline const std::array<Planet, PLANET_COUNT> PLANETS_AT_LOAD = {planets[0], planets[1], planets[2], planets[3]};

constexpr Colour RED = {1, 0, 0};
constexpr Colour ORANGE = {1, 0.7f, 0};
constexpr Colour SKY_BLUE = {0.2f, 0.7f, 0.9f};
constexpr Colour GREEN = {0, 0.9f, 0};
constexpr Colour PINK = {0.9f, 0.3f, 0.5f};
constexpr Colour WHITE = {1, 1, 1};

// The calls of one disc as drawDisc must make them: vertex i of -360..360 at
// angle i * (3.14159 / 360), the step the double nearest that quotient, at
// the single-precision value nearest to x + size * sin and y + size * cos.
// The sines, cosines and sums are taken in long double, so that they state
// the nearest value rather than repeat the program's double arithmetic.
inline std::vector<glrec::Call> expectedDisc(float x, float y, float size, std::optional<Colour> colour)
{
    std::vector<glrec::Call> disc{glrec::call("glBegin", glrec::E{GL_POLYGON})};
    if (colour)
        disc.push_back(colourCall(*colour));
    const long double step = 3.14159 / 360;
    for (int i = -360; i <= 360; ++i) {
        const long double a = i * step;
        disc.push_back(glrec::call("glVertex2d", double(float(x + size * std::sin(a))),
                                   double(float(y + size * std::cos(a)))));
    }
    disc.push_back(glrec::call("glEnd"));
    return disc;
}

// Where each disc's glBegin and glEnd sit in a stream: [begin, end] pairs.
inline std::vector<std::pair<size_t, size_t>> discSpans(const std::vector<glrec::Call>& stream)
{
    std::vector<std::pair<size_t, size_t>> spans;
    size_t begin = 0;
    for (size_t i = 0; i < stream.size(); ++i) {
        if (std::string_view(stream[i].name) == "glBegin")
            begin = i;
        else if (std::string_view(stream[i].name) == "glEnd")
            spans.emplace_back(begin, i);
    }
    return spans;
}

// The calls of one disc, glBegin to glEnd inclusive.
inline std::vector<glrec::Call> discCalls(const std::vector<glrec::Call>& stream, std::pair<size_t, size_t> span)
{
    return {stream.begin() + span.first, stream.begin() + span.second + 1};
}

// The generator state from which the (position + 1)-th integer drawn is
// `value`, found by trying states from 1 upwards.
inline unsigned int stateGiving(int position, int value)
{
    for (unsigned int start = 1;; ++start) {
        randomState = start;
        int r = 0;
        for (int k = 0; k <= position; ++k)
            r = randomInt();
        if (r == value)
            return start;
    }
}

// The generator state after `n` more integers from `state`.
inline unsigned int stateAfter(unsigned int state, int n)
{
    const unsigned int saved = randomState;
    randomState = state;
    for (int k = 0; k < n; ++k)
        randomInt();
    const unsigned int after = randomState;
    randomState = saved;
    return after;
}

// The planets as at load, no stars, the generator restarted.
inline void resetScene()
{
    for (int k = 0; k < PLANET_COUNT; ++k)
        planets[k] = PLANETS_AT_LOAD[size_t(k)];
    starX.clear();
    starY.clear();
    randomState = 1;
}

class FlatorbitsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetViewer(PROGRAM);
        initCamera();
        resetScene();
    }

    void TearDown() override { glrec::reset(); }

    static std::vector<glrec::Call> frame() { return frameOf(display); }
};

extern const ProgramCases CASES;  // its rows of the core's tables (cases.cpp)

}  // namespace flatorbits

using namespace flatorbits;
