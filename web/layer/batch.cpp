// The batch: whatever the program draws between two changes of GL state is
// gathered, already carried into eye coordinates by the modelview matrix it
// was drawn under, and handed to the emulation as one indexed draw. The
// emulation's cost is per call, so a frame of a thousand small bodies costs
// about as much as one of a few large ones.
#include "web/layer/layer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

constexpr std::size_t MAX_BATCH_VERTICES = 65536;  // vertices a 16-bit index reaches
constexpr GLfloat COLOUR_SCALE = 255;              // colour component 1 as a byte

// Vertices in eye coordinates, interleaved as the emulation takes them
// fastest: position, the normal only where lighting needs it, the colour in
// four bytes. Words of 4 bytes each.
struct EyeVertices {
    bool withNormals = false;
    std::vector<std::uint32_t> words;
};

constexpr std::size_t LIT_WORDS = 7;    // x, y, z, nx, ny, nz, rgba
constexpr std::size_t UNLIT_WORDS = 4;  // x, y, z, rgba

static std::size_t wordsPerVertex(bool withNormals)
{
    return withNormals ? LIT_WORDS : UNLIT_WORDS;
}

static std::size_t vertexCount(const EyeVertices& v)
{
    return v.words.size() / wordsPerVertex(v.withNormals);
}

// What every draw in the batch shares.
struct BatchState {
    GLenum kind;              // GL_LINES or GL_TRIANGLES
    bool lit;                 // lighting was on
    GLfloat material[4];      // the colour the material follows, when lit with colour material
    GLfloat projection[16];   // the projection matrix it was drawn under
};

// A GL buffer the batch is handed over in, grown as needed and then reused
// rather than made anew for every draw.
struct StreamBuffer {
    GLenum target;
    GLuint name;
    std::size_t capacity;  // bytes
};

static BatchState batch;                        // what the gathered draws share
static EyeVertices eyeVertices;                 // their vertices
static std::vector<GLushort> eyeIndices;        // their lines or triangles
static std::vector<WindowPoint> windowScratch;  // one draw's vertices on the screen
static std::vector<unsigned> keptCorners;       // corners of its kept triangles
static std::vector<unsigned> slots;             // each of its vertices' place among those kept
static std::vector<unsigned> usedVertices;      // its vertices that kept triangles use, in order
static GLint viewport[4];                       // the GL's viewport, read again when the layer sets it
static bool viewportKnown = false;
static StreamBuffer vertexBuffer = {GL_ARRAY_BUFFER, 0, 0};
static StreamBuffer indexBuffer = {GL_ELEMENT_ARRAY_BUFFER, 0, 0};

// Bind the buffer and copy the bytes to its start.
static void fill(StreamBuffer& buffer, const void* data, std::size_t bytes)
{
    if (buffer.name == 0)
        glGenBuffers(1, &buffer.name);
    glBindBuffer(buffer.target, buffer.name);
    if (bytes > buffer.capacity) {
        buffer.capacity = std::max(bytes, 2 * buffer.capacity);
        glBufferData(buffer.target, GLsizeiptr(buffer.capacity), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(buffer.target, 0, GLsizeiptr(bytes), data);
}

// The two matrices a vertex is placed by, as the emulation holds them.
struct Placement {
    GLfloat modelview[16];   // column-major
    GLfloat normal[9];       // inverse transpose of the modelview's upper 3x3, up to scale
    GLfloat projection[16];
    GLint viewport[4];       // x, y, width, height, pixels
};

// The nearest byte value of a colour component.
static std::uint32_t colourByte(GLfloat c)
{
    return std::uint32_t(std::clamp(c, 0.0f, 1.0f) * COLOUR_SCALE + 0.5f);
}

static std::uint32_t wordOf(GLfloat f)
{
    std::uint32_t w;
    std::memcpy(&w, &f, sizeof w);
    return w;
}

// Red, green, blue and alpha bytes in memory order (little-endian words).
static std::uint32_t colourWord(const GLfloat c[4])
{
    return colourByte(c[0]) | colourByte(c[1]) << 8 | colourByte(c[2]) << 16 | colourByte(c[3]) << 24;
}

void viewportChanged()
{
    viewportKnown = false;
}

static Placement currentPlacement()
{
    Placement p;
    glGetFloatv(GL_MODELVIEW_MATRIX, p.modelview);
    glGetFloatv(GL_PROJECTION_MATRIX, p.projection);
    if (!viewportKnown) {
        glGetIntegerv(GL_VIEWPORT, viewport);
        viewportKnown = true;
    }
    std::copy(viewport, viewport + 4, p.viewport);
    normalMatrix(p.modelview, p.normal);
    return p;
}

WindowMap currentWindowMap()
{
    const Placement p = currentPlacement();
    return windowMap(p.modelview, p.projection, p.viewport);
}

// Append the chosen vertices (nullptr: the first `count`) in eye coordinates,
// each in its own colour or all in `colour`.
static void appendEye(EyeVertices& out, const LayerVertex* vertices, const unsigned* chosen, std::size_t count,
                      const Placement& p, const GLfloat* colour)
{
    const std::size_t start = out.words.size();
    out.words.resize(start + count * wordsPerVertex(out.withNormals));
    std::uint32_t* w = out.words.data() + start;
    const GLfloat* m = p.modelview;
    const GLfloat* n = p.normal;
    const GLfloat* lastColour = colour != nullptr ? colour : &vertices[chosen != nullptr ? chosen[0] : 0].r;
    std::uint32_t colourBytes = colourWord(lastColour);
    for (std::size_t k = 0; k < count; ++k) {
        const LayerVertex* v = &vertices[chosen != nullptr ? chosen[k] : k];
        *w++ = wordOf(m[0] * v->x + m[4] * v->y + m[8] * v->z + m[12]);
        *w++ = wordOf(m[1] * v->x + m[5] * v->y + m[9] * v->z + m[13]);
        *w++ = wordOf(m[2] * v->x + m[6] * v->y + m[10] * v->z + m[14]);
        if (out.withNormals) {
            *w++ = wordOf(n[0] * v->nx + n[3] * v->ny + n[6] * v->nz);
            *w++ = wordOf(n[1] * v->nx + n[4] * v->ny + n[7] * v->nz);
            *w++ = wordOf(n[2] * v->nx + n[5] * v->ny + n[8] * v->nz);
        }
        if (colour == nullptr && !std::equal(&v->r, &v->r + 4, lastColour)) {
            lastColour = &v->r;
            colourBytes = colourWord(lastColour);
        }
        *w++ = colourBytes;
    }
}

// Draw eye-space vertices (by index, if any) under the batch's projection and
// an identity modelview, leaving the matrices and matrix mode as they were.
static void drawInEyeSpace(const EyeVertices& vertices, const std::vector<GLushort>& indices)
{
    const std::size_t words = wordsPerVertex(vertices.withNormals);
    const GLsizei stride = GLsizei(words * sizeof(std::uint32_t));
    const auto offset = [](std::size_t word) { return reinterpret_cast<const void*>(word * sizeof(std::uint32_t)); };
    GLint matrixMode = GL_MODELVIEW;
    glGetIntegerv(GL_MATRIX_MODE, &matrixMode);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadMatrixf(batch.projection);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();

    fill(vertexBuffer, vertices.words.data(), vertices.words.size() * sizeof(std::uint32_t));
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, stride, offset(0));
    if (vertices.withNormals) {
        glEnableClientState(GL_NORMAL_ARRAY);
        glNormalPointer(GL_FLOAT, stride, offset(3));
    } else {
        glDisableClientState(GL_NORMAL_ARRAY);
    }
    glEnableClientState(GL_COLOR_ARRAY);
    glColorPointer(4, GL_UNSIGNED_BYTE, stride, offset(words - 1));
    if (indices.empty()) {
        glDrawArrays(batch.kind, 0, GLsizei(vertexCount(vertices)));
    } else {
        fill(indexBuffer, indices.data(), indices.size() * sizeof(GLushort));
        glDrawElements(batch.kind, GLsizei(indices.size()), GL_UNSIGNED_SHORT, nullptr);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);

    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GLenum(matrixMode));
}

void flushBatch()
{
    if (eyeVertices.words.empty())
        return;
    if (batch.lit)
        applyColourMaterial(batch.material);
    if (!eyeIndices.empty())
        drawInEyeSpace(eyeVertices, eyeIndices);
    eyeVertices.words.clear();
    eyeIndices.clear();
}

// Whether a draw in this state may join the batch.
static bool joins(const BatchState& state)
{
    return state.kind == batch.kind && state.lit == batch.lit
        && std::equal(state.material, state.material + 4, batch.material)
        && std::equal(state.projection, state.projection + 16, batch.projection);
}

// A draw too large for 16-bit indices goes alone, one vertex per index.
static void drawAlone(const LayerVertex* vertices, const unsigned* indices, std::size_t indexCount,
                      const Placement& placement, const GLfloat* colour)
{
    EyeVertices expanded;
    expanded.withNormals = batch.lit;
    for (std::size_t k = 0; k < indexCount; ++k)
        appendEye(expanded, vertices, indices != nullptr ? &indices[k] : nullptr, 1, placement, colour);
    if (batch.lit)
        applyColourMaterial(batch.material);
    drawInEyeSpace(expanded, {});
}

// The draw's triangles that may light a pixel, with the vertices they use.
static void appendCoveringTriangles(const LayerVertex* vertices, std::size_t count, const unsigned* indices,
                                    std::size_t indexCount, const Placement& placement, const GLfloat* colour)
{
    constexpr unsigned NO_SLOT = ~0u;  // vertex not used by a kept triangle
    windowPoints(vertices, count, windowMap(placement.modelview, placement.projection, placement.viewport),
                 windowScratch);
    keptCorners.clear();
    for (std::size_t k = 0; k + 2 < indexCount; k += 3) {
        const unsigned a = indices != nullptr ? indices[k] : unsigned(k);
        const unsigned b = indices != nullptr ? indices[k + 1] : unsigned(k + 1);
        const unsigned c = indices != nullptr ? indices[k + 2] : unsigned(k + 2);
        if (mayCoverPixel(windowScratch[a], windowScratch[b], windowScratch[c]))
            keptCorners.insert(keptCorners.end(), {a, b, c});
    }
    if (keptCorners.empty())
        return;
    slots.assign(count, NO_SLOT);
    usedVertices.clear();
    for (unsigned corner : keptCorners) {
        if (slots[corner] == NO_SLOT) {
            slots[corner] = unsigned(usedVertices.size());
            usedVertices.push_back(corner);
        }
    }
    const std::size_t base = vertexCount(eyeVertices);
    appendEye(eyeVertices, vertices, usedVertices.data(), usedVertices.size(), placement, colour);
    for (unsigned corner : keptCorners)
        eyeIndices.push_back(GLushort(base + slots[corner]));
}

void batchDraw(GLenum kind, const LayerVertex* vertices, std::size_t count, const unsigned* indices,
               std::size_t indexCount, const GLfloat* colour)
{
    if (count == 0 || indexCount == 0)
        return;
    const Placement placement = currentPlacement();
    BatchState state = {kind, lightingOn(), {0, 0, 0, 0}, {}};
    if (state.lit && colourMaterialOn())
        std::copy(currentColour(), currentColour() + 4, state.material);
    std::copy(placement.projection, placement.projection + 16, state.projection);

    if (!eyeVertices.words.empty() && (!joins(state) || vertexCount(eyeVertices) + count > MAX_BATCH_VERTICES))
        flushBatch();
    batch = state;
    eyeVertices.withNormals = state.lit;
    if (count > MAX_BATCH_VERTICES) {
        drawAlone(vertices, indices, indexCount, placement, colour);
        return;
    }
    if (kind == GL_TRIANGLES) {
        appendCoveringTriangles(vertices, count, indices, indexCount, placement, colour);
        return;
    }
    const std::size_t base = vertexCount(eyeVertices);
    appendEye(eyeVertices, vertices, nullptr, count, placement, colour);
    for (std::size_t k = 0; k < indexCount; ++k)
        eyeIndices.push_back(GLushort(base + (indices != nullptr ? indices[k] : k)));
}
