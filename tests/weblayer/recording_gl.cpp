// The recording GL: the GL side of the layer (lighting.cpp and WebGL's
// clear) replaced by a record of what reaches it.
#include "recording_gl.h"

#include <gtest/gtest.h>

#include "web/layer/batch.h"

namespace recording {

std::vector<Draw> draws;

// The kept meshes, by the buffer name handed out for each.
static std::vector<std::pair<std::vector<Vertex>, std::vector<GLuint>>> kept;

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

void drawVertices(const DrawState& state, unsigned, GLenum kind, const std::vector<Vertex>& vertices,
                  const std::vector<GLuint>& indices)
{
    draws.push_back({state, kind, vertices, indices, glm::mat4(1), false});
}

KeptMesh keepMesh(const std::vector<Vertex>& vertices, const std::vector<GLuint>& indices)
{
    recording::kept.emplace_back(vertices, indices);
    return {GLuint(recording::kept.size()), 0, GLsizei(indices.size())};
}

void drawKeptMesh(const KeptMesh& mesh, const glm::mat4& modelview, std::uint32_t colour)
{
    const auto& [vertices, indices] = recording::kept.at(mesh.vertexBuffer - 1);
    std::vector<Vertex> coloured = vertices;
    for (Vertex& v : coloured)
        v.colour = colour;
    draws.push_back({layer.draw, GL_TRIANGLES, coloured, indices, modelview, true});
}

extern "C" void emscripten_glClear(GLbitfield)
{
    draws.push_back({layer.draw, 0, {}, {}, glm::mat4(1), false});
}
