// The batch. A draw costs the page a few calls into WebGL whatever its size,
// so a frame of a thousand small bodies, each under its own modelview, goes
// as few draws: the vertices of immediate mode are carried into eye
// coordinates as they come, and a kept mesh's drawings are gathered as its
// instances, under the draw state that the batch keeps.
#include "web/layer/batch.h"

#include <utility>

#include "web/layer/projection.h"

extern "C" void emscripten_glClear(GLbitfield mask);  // WebGL's, past the layer's own glClear

constexpr glm::vec3 CURRENT_NORMAL{0, 0, 1};  // the GL's first normal: no program sets one

static Mesh stream = {GL_TRIANGLES, false, 0, 0, 0, {}, {}, {}, {}};  // the buffers the batches go in, and their kind
static DrawState batchState;                          // the draw state of what is gathered
static unsigned batchVersion = ~0u;                   // and its version
static std::vector<Vertex> eyeVertices;
static std::vector<GLuint> eyeIndices;
static std::vector<std::pair<const Mesh*, std::vector<Instance>>> gathered;  // by mesh, in the order first drawn

void flushBatch()
{
    if (!eyeIndices.empty()) {
        fillMesh(stream, eyeVertices, eyeIndices, GL_STREAM_DRAW);
        drawMesh(stream, batchState, batchVersion);
    }
    for (const auto& [mesh, instances] : gathered)
        drawInstances(*mesh, instances, batchState, batchVersion);
    eyeVertices.clear();
    eyeIndices.clear();
    gathered.clear();
}

// What comes next joins the batch: handed over first is what came under
// another draw state, and, for `kind` (immediate mode's) or `mesh`, what must
// show under it. Without the depth test what comes later covers what came
// before, so the order of drawing is kept; with it, only the streamed
// vertices keep theirs among themselves.
static void joinBatch(GLenum kind, const Mesh* mesh)
{
    bool handOver = layer.drawVersion != batchVersion;
    if (mesh == nullptr)
        handOver = handOver || (kind != stream.kind && !eyeIndices.empty()) || (!layer.draw.depthTest && !gathered.empty());
    else if (!layer.draw.depthTest)
        handOver = handOver || !eyeIndices.empty() || (!gathered.empty() && gathered.back().first != mesh);
    if (handOver) {
        flushBatch();
        batchState = layer.draw;
        batchVersion = layer.drawVersion;
    }
    if (mesh == nullptr)
        stream.kind = kind;
}

// Every vertex has the current normal: it is carried into eye coordinates once.
void batchDraw(GLenum kind, const Corner* corners, std::size_t count, const GLuint* indices,
               std::size_t indexCount)
{
    joinBatch(kind, nullptr);
    const glm::mat4& modelview = layer.modelview.back();
    const glm::vec3 normal = glm::transpose(glm::inverse(glm::mat3(modelview))) * CURRENT_NORMAL;
    const std::size_t base = eyeVertices.size(), indexBase = eyeIndices.size();
    eyeVertices.resize(base + count);
    eyeIndices.resize(indexBase + indexCount);
    Vertex* eye = eyeVertices.data() + base;
    for (std::size_t k = 0; k < count; ++k)
        eye[k] = {glm::vec3(modelview * glm::vec4(corners[k].position, 1)), normal, corners[k].colour};
    GLuint* eyeIndex = eyeIndices.data() + indexBase;
    for (std::size_t k = 0; k < indexCount; ++k)
        eyeIndex[k] = GLuint(base + indices[k]);
}

// An instance whose mesh's box lights no pixel draws nothing: SwiftShader
// would still take each of its vertices and triangles.
void batchInstance(const Mesh& mesh)
{
    if (placeBox(currentProjection(), mesh.low, mesh.high) == BoxPlace::LIGHTS_NOTHING)
        return;
    joinBatch(mesh.kind, &mesh);
    const glm::mat4& modelview = layer.modelview.back();
    auto found = gathered.begin();
    while (found != gathered.end() && found->first != &mesh)
        ++found;
    if (found == gathered.end())
        found = gathered.insert(found, {&mesh, {}});
    found->second.push_back({modelview, glm::transpose(glm::inverse(glm::mat3(modelview))), layer.colour});
}

extern "C" void glClear(GLbitfield mask)
{
    flushBatch();
    if (!layer.unseen)
        emscripten_glClear(mask);
}
