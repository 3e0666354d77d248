// The shadow GL state: what the program has set through the GL and GLU calls
// the layer takes (matrices, colour, shading, lights, material), the window
// and the viewport, in one record that every later part reads.
#pragma once

#include <GL/gl.h>
#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

constexpr int LIGHT_COUNT = 8;  // lights the GL has, GL_LIGHT0 to GL_LIGHT7

// One light as the GL holds it, the position in eye coordinates; four
// vectors in a row, as the lighting program takes them. The GL's defaults:
// black, but light 0 (LIGHT_ZERO) white, from the eye's side at infinity.
struct Light {
    glm::vec4 ambient{0, 0, 0, 1}, diffuse{0, 0, 0, 1}, specular{0, 0, 0, 1}, position{0, 0, 1, 0};
};
constexpr Light LIGHT_ZERO = {{0, 0, 0, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}, {0, 0, 1, 0}};

// The front material (two-sided lighting is never on), in a row likewise.
struct Material {
    glm::vec4 ambient{0.2f, 0.2f, 0.2f, 1}, diffuse{0.8f, 0.8f, 0.8f, 1}, specular{0, 0, 0, 1}, emission{0, 0, 0, 1};
};

// Everything a draw depends on besides its vertices and its modelview.
struct DrawState {
    glm::mat4 projection{1};
    bool lighting = false, colourMaterial = false, flatShading = false, depthTest = false;
    int lightsOn = 0;  // bit k: light k is on
    Light lights[LIGHT_COUNT] = {LIGHT_ZERO};  // the rest as Light's defaults
    Material material;
    float shininess = 0;
};

struct LayerState {
    std::vector<glm::mat4> modelview{glm::mat4(1)}, projection{glm::mat4(1)};  // the stacks, current last
    GLenum matrixMode = GL_MODELVIEW;
    std::uint32_t colour = ~0u;  // the current colour in bytes, red first in memory
    DrawState draw;
    unsigned drawVersion = 0;               // grows with every change of `draw`
    glm::ivec2 window{300}, viewport{300};  // the program's window and the canvas's backing store, pixels
    bool multisampled = false;  // pixels are sampled elsewhere than at their centres alone
    bool unseen = false;  // a frame the page will not show (a replay's, before its end): its state is kept,
                          // and what it draws goes nowhere
};

extern LayerState layer;

// What the layer cannot draw faithfully stops the page, named.
[[noreturn]] void refuse(const char* call, unsigned value);
