// The recording GL: the GL side of the layer (lighting.cpp and WebGL's
// clear) replaced by a record of what reaches it.
#include "recording_gl.h"

#include <gtest/gtest.h>

#include "web/layer/batch.h"

namespace recording {

std::vector<Draw> draws;

// What each mesh was filled with, by the buffer name handed out for it.
struct Filled {
    std::vector<Vertex> vertices;
    std::vector<GLuint> indices;
    GLenum usage;
};
static std::vector<Filled> filled;

void reset()
{
    flushBatch();
    const unsigned version = layer.drawVersion;
    layer = LayerState{};
    layer.drawVersion = version + 1;  // nothing batched before is taken for the same state
    draws.clear();
}

}  // namespace recording

using recording::draws;

void fillMesh(Mesh& mesh, std::span<const Vertex> vertices, std::span<const GLuint> indices, GLenum usage)
{
    if (mesh.vertexBuffer == 0) {
        recording::filled.emplace_back();
        mesh.vertexBuffer = GLuint(recording::filled.size());
    }
    recording::filled[mesh.vertexBuffer - 1] = {{vertices.begin(), vertices.end()}, {indices.begin(), indices.end()},
                                                usage};
    mesh.indexCount = GLsizei(indices.size());
}

void drawMesh(const Mesh& mesh, const DrawState& state, unsigned)
{
    const recording::Filled& f = recording::filled.at(mesh.vertexBuffer - 1);
    draws.push_back({state, mesh.kind, f.vertices, f.indices, glm::mat4(1), f.usage == GL_STATIC_DRAW});
}

void drawInstances(const Mesh& mesh, const std::vector<Instance>& instances, const DrawState& state, unsigned)
{
    const recording::Filled& f = recording::filled.at(mesh.vertexBuffer - 1);
    for (const Instance& instance : instances) {
        std::vector<Vertex> vertices = f.vertices;
        for (Vertex& v : vertices)
            v.colour = instance.colour;
        draws.push_back({state, mesh.kind, vertices, f.indices, instance.modelview, f.usage == GL_STATIC_DRAW,
                         instance.normalMatrix});
    }
}

extern "C" void emscripten_glClear(GLbitfield)
{
    draws.push_back({layer.draw, 0, {}, {}, glm::mat4(1), false});
}
