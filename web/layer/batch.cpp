// The batch. A draw costs the page a few calls into WebGL whatever its size,
// so a frame of a thousand small bodies, each under its own modelview, goes
// as few draws: the vertices of immediate mode are carried into eye
// coordinates as they come, and a kept mesh's drawings are gathered as its
// instances, under the draw state that the batch keeps.
#include "web/layer/batch.h"

#include <algorithm>
#include <utility>

#include "web/layer/projection.h"

extern "C" void emscripten_glClear(GLbitfield mask);  // WebGL's, past the layer's own glClear

constexpr glm::vec3 CURRENT_NORMAL{0, 0, 1};  // the GL's first normal: no program sets one

static Mesh stream = {GL_TRIANGLES, false, 0, 0, 0, {}, {}, {}, {}};  // the buffers the batches go in, and their kind
static DrawState batchState;                          // the draw state of what is gathered
static unsigned batchVersion = ~0u;                   // and its version
static std::vector<Vertex> eyeVertices;  // room for the batch's streamed vertices, kept from frame to frame
static std::vector<GLuint> eyeIndices;   // and their indices
static std::size_t eyeVertexCount = 0, eyeIndexCount = 0;  // how much of that room the batch holds
static std::vector<std::pair<const Mesh*, std::vector<Instance>>> gathered;  // by mesh, in the order first drawn

void flushBatch()
{
    if (eyeIndexCount != 0) {
        fillMesh(stream, {eyeVertices.data(), eyeVertexCount}, {eyeIndices.data(), eyeIndexCount}, GL_STREAM_DRAW);
        drawMesh(stream, batchState, batchVersion);
    }
    for (const auto& [mesh, instances] : gathered)
        drawInstances(*mesh, instances, batchState, batchVersion);
    eyeVertexCount = eyeIndexCount = 0;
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
        handOver = handOver || (kind != stream.kind && eyeIndexCount != 0) || (!layer.draw.depthTest && !gathered.empty());
    else if (!layer.draw.depthTest)
        handOver = handOver || eyeIndexCount != 0 || (!gathered.empty() && gathered.back().first != mesh);
    if (handOver) {
        flushBatch();
        batchState = layer.draw;
        batchVersion = layer.drawVersion;
    }
    if (mesh == nullptr)
        stream.kind = kind;
}

// At least `count` more in the room from `used` on: grown to twice its size
// when it is short, so that it is zeroed only as it grows, not every frame.
template <typename T>
static T* roomFor(std::vector<T>& room, std::size_t used, std::size_t count)
{
    if (room.size() < used + count)
        room.resize(std::max(2 * room.size(), used + count));
    return room.data() + used;
}

// Every vertex has the current normal: it is carried into eye coordinates once.
void batchDraw(GLenum kind, const Corner* corners, std::size_t count, const GLuint* indices,
               std::size_t indexCount)
{
    joinBatch(kind, nullptr);
    const glm::mat4& modelview = layer.modelview.back();
    const glm::vec3 normal = glm::transpose(glm::inverse(glm::mat3(modelview))) * CURRENT_NORMAL;
    const std::size_t base = eyeVertexCount;
    Vertex* eye = roomFor(eyeVertices, base, count);
    GLuint* eyeIndex = roomFor(eyeIndices, eyeIndexCount, indexCount);
    eyeVertexCount += count;
    eyeIndexCount += indexCount;
    for (std::size_t k = 0; k < count; ++k)
        eye[k] = {glm::vec3(modelview * glm::vec4(corners[k].position, 1)), normal, corners[k].colour};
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
