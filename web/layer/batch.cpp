// The batch. A draw costs the page a few calls into WebGL whatever its size,
// so a frame of a thousand small bodies, each under its own modelview, goes
// as one draw: every vertex is carried into eye coordinates as it comes, and
// the draw state it came under is kept with the batch.
#include "web/layer/batch.h"

extern "C" void emscripten_glClear(GLbitfield mask);  // WebGL's, past the layer's own glClear

static Mesh stream = {GL_TRIANGLES, false, 0, 0, 0};  // the buffers the batches go in, and their kind
static DrawState batchState;                          // the draw state of what is gathered
static unsigned batchVersion = ~0u;                   // and its version
static std::vector<Vertex> eyeVertices;
static std::vector<GLuint> eyeIndices;

void flushBatch()
{
    if (!eyeIndices.empty()) {
        fillMesh(stream, eyeVertices, eyeIndices, GL_STREAM_DRAW);
        drawMesh(stream, glm::mat4(1), batchState, batchVersion, nullptr);
    }
    eyeVertices.clear();
    eyeIndices.clear();
}

void batchDraw(GLenum kind, const Vertex* vertices, std::size_t count, const GLuint* indices,
               std::size_t indexCount, const std::uint32_t* colour)
{
    if (kind != stream.kind || layer.drawVersion != batchVersion) {
        flushBatch();
        stream.kind = kind;
        batchState = layer.draw;
        batchVersion = layer.drawVersion;
    }
    const glm::mat4& modelview = layer.modelview.back();
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(modelview)));
    const std::size_t base = eyeVertices.size(), indexBase = eyeIndices.size();
    eyeVertices.resize(base + count);
    eyeIndices.resize(indexBase + indexCount);
    Vertex* eye = eyeVertices.data() + base;
    for (std::size_t k = 0; k < count; ++k)
        eye[k] = {glm::vec3(modelview * glm::vec4(vertices[k].position, 1)),
                  normalMatrix * vertices[k].normal,
                  colour != nullptr ? *colour : vertices[k].colour};
    GLuint* eyeIndex = eyeIndices.data() + indexBase;
    for (std::size_t k = 0; k < indexCount; ++k)
        eyeIndex[k] = GLuint(base + indices[k]);
}

extern "C" void glClear(GLbitfield mask)
{
    flushBatch();
    emscripten_glClear(mask);
}
