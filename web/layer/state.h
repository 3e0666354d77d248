// The shadow GL state: what the program has set through the GL, GLU and GLUT
// calls the layer takes (matrices, colour, shading, lights, material, the
// callbacks) and the viewport, in one record that every later part reads.
#pragma once

#include <GL/gl.h>
#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

constexpr int LIGHT_COUNT = 8;  // lights the GL has, GL_LIGHT0 to GL_LIGHT7

// One light as the GL holds it, the position in eye coordinates; four
// vectors in a row, as the lighting program takes them.
struct Light {
    glm::vec4 ambient{0, 0, 0, 1}, diffuse{0, 0, 0, 1}, specular{0, 0, 0, 1}, position{0, 0, 1, 0};
};

// The front material (two-sided lighting is never on), in a row likewise.
struct Material {
    glm::vec4 ambient{0.2f, 0.2f, 0.2f, 1}, diffuse{0.8f, 0.8f, 0.8f, 1}, specular{0, 0, 0, 1}, emission{0, 0, 0, 1};
};

// Everything a draw depends on besides its vertices and its modelview.
struct DrawState {
    glm::mat4 projection{1};
    bool lighting = false, colourMaterial = false, flatShading = false, depthTest = false;
    int lightsOn = 0;  // bit k: light k is on
    Light lights[LIGHT_COUNT];
    Material material;
    float shininess = 0;
};

// The program's GLUT callbacks, and what the main loop and the input share.
struct Callbacks {
    void (*display)() = nullptr;
    void (*idle)() = nullptr;
    void (*keyboard)(unsigned char, int, int) = nullptr;
    void (*mouse)(int, int, int, int) = nullptr;
    bool redisplayPosted = false;
    bool paused = false;       // by the page's Pause button
    bool frameWanted = false;  // a frame while paused, for input handed to the program
};

struct LayerState {
    std::vector<glm::mat4> modelview{glm::mat4(1)}, projection{glm::mat4(1)};  // the stacks, current last
    GLenum matrixMode = GL_MODELVIEW;
    std::uint32_t colour = ~0u;  // the current colour in bytes, red first in memory
    DrawState draw;
    unsigned drawVersion = 0;  // grows with every change of `draw`
    int windowWidth = 300, windowHeight = 300;      // the program's window, pixels
    int viewportWidth = 300, viewportHeight = 300;  // the canvas's backing store, pixels
    unsigned displayMode = 0;                       // GLUT's display mode bits
    Callbacks glut;
};

extern LayerState layer;

// A colour's components to the nearest byte, red first in memory, as the GL takes them.
inline std::uint32_t packColour(const glm::vec4& colour)
{
    const glm::uvec4 bytes(glm::clamp(colour, 0.0f, 1.0f) * 255.0f + 0.5f);
    return bytes.r | bytes.g << 8 | bytes.b << 16 | bytes.a << 24;
}

// The backing store's pixels to one pixel of the program's window.
inline double canvasScale()
{
    return double(layer.viewportWidth) / layer.windowWidth;
}

// What the layer cannot draw faithfully stops the page, named.
[[noreturn]] void refuse(const char* call, unsigned value);
