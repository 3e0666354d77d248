// The GL side of the layer: a WebGL 2 program that carries out the fixed
// function the programs use, and the draws through it.
#pragma once

#include <GL/gl.h>
#include <glm/glm.hpp>

#include <span>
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
    glm::vec3 low, high;  // the corners of a box that holds a kept mesh's vertices
    std::span<const Vertex> vertices;  // a kept mesh's vertices and corners as filled, for culling its
    std::span<const GLuint> corners;   // triangles; none for the batch's stream
    GLsizeiptr vertexRoom = 0, indexRoom = 0;  // bytes the GL's buffers hold, the most they have been filled with
};

// One drawing of a kept mesh: where, how its normals turn, in what colour.
struct Instance {
    glm::mat4 modelview;
    glm::mat3 normalMatrix;
    std::uint32_t colour;
};

// Give the mesh's buffers (made on first use) these vertices and indices:
// GL_STREAM_DRAW for one draw, GL_STATIC_DRAW for many.
void fillMesh(Mesh& mesh, std::span<const Vertex> vertices, std::span<const GLuint> indices, GLenum usage);
// The mesh, its vertices in eye coordinates, under a draw state (`version`
// tells it apart).
void drawMesh(const Mesh& mesh, const DrawState& state, unsigned version);
// A kept mesh once for each instance, in one draw, in the instance's colour;
// under the depth test a closed mesh's back faces are culled, and a large
// one's triangles that light no pixel left out first, an instance at a time.
void drawInstances(const Mesh& mesh, const std::vector<Instance>& instances, const DrawState& state,
                   unsigned version);
