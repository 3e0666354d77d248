// The GL side of the layer: a WebGL 2 program that carries out the fixed
// function the programs use, and the draws through it.
#pragma once

#include <GL/gl.h>
#include <glm/glm.hpp>

#include <vector>

#include "web/layer/state.h"

// One vertex as the GL takes it: the colour in bytes, red first in memory.
struct Vertex {
    glm::vec3 position, normal;
    std::uint32_t colour;
};

// Lines or triangles (GL_LINES, GL_TRIANGLES) of vertices in eye
// coordinates, by index, under a draw state (`version` tells it apart).
void drawVertices(const DrawState& state, unsigned version, GLenum kind, const std::vector<Vertex>& vertices,
                  const std::vector<GLuint>& indices);

// Triangles kept in GL buffers, to be drawn many times with no work per vertex.
struct KeptMesh {
    GLuint vertexBuffer, indexBuffer;
    GLsizei indexCount;
};

KeptMesh keepMesh(const std::vector<Vertex>& vertices, const std::vector<GLuint>& indices);
// The mesh under `modelview` and the current draw state, all in `colour`;
// under the depth test its back faces are culled (it must wind
// counter-clockwise seen from outside).
void drawKeptMesh(const KeptMesh& mesh, const glm::mat4& modelview, std::uint32_t colour);
