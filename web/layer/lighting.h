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

// Lines or triangles (GL_LINES, GL_TRIANGLES) of vertices by index, in GL
// buffers; a closed mesh winds counter-clockwise seen from outside.
struct Mesh {
    GLenum kind;
    bool closed;
    GLuint vertexBuffer, indexBuffer;
    GLsizei indexCount;
};

// Give the mesh's buffers (made on first use) these vertices and indices:
// GL_STREAM_DRAW for one draw, GL_STATIC_DRAW for many.
void fillMesh(Mesh& mesh, const std::vector<Vertex>& vertices, const std::vector<GLuint>& indices, GLenum usage);
// The mesh under `modelview` and a draw state (`version` tells it apart), in
// its vertices' colours or all in `colour`; under the depth test a closed
// mesh's back faces are culled.
void drawMesh(const Mesh& mesh, const glm::mat4& modelview, const DrawState& state, unsigned version,
              const std::uint32_t* colour);
