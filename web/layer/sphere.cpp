// glutSolidSphere for the web: a sphere about the origin of the given radius,
// in `slices` around the Z axis and `stacks` from +Z to -Z, each stack a band
// of quads with a unit normal at every vertex, drawn in the current colour.
// Each (radius, slices, stacks) is built once into GL buffers and then drawn
// with one call; the current normal is left as it was.
#include "web/layer/layer.h"

#include <GL/glut.h>

#include <cmath>
#include <numbers>
#include <vector>

constexpr long MAX_INDEXED_VERTICES = 65536;  // vertices one 16-bit index can reach

// One sphere vertex: position and outward unit normal.
struct SphereVertex {
    GLfloat x, y, z;     // object coordinates
    GLfloat nx, ny, nz;  // unit normal
};

// A sphere's geometry, held by the GL.
struct SphereMesh {
    GLdouble radius;
    GLint slices, stacks;
    GLuint vertexBuffer, indexBuffer;  // GL buffer names
    GLsizei indexCount;                // three per triangle
};

static std::vector<SphereMesh> meshes;

// The vertex at stack boundary j (0 at +Z) and slice boundary i.
static SphereVertex sphereVertex(GLdouble radius, GLint slices, GLint stacks, GLint i, GLint j)
{
    const double theta = std::numbers::pi * j / stacks;
    const double phi = 2 * std::numbers::pi * i / slices;
    const double nx = std::cos(phi) * std::sin(theta);
    const double ny = std::sin(phi) * std::sin(theta);
    const double nz = std::cos(theta);
    return {GLfloat(radius * nx), GLfloat(radius * ny), GLfloat(radius * nz), GLfloat(nx), GLfloat(ny), GLfloat(nz)};
}

// The grid of (stacks + 1) x (slices + 1) vertices, stack by stack.
static std::vector<SphereVertex> sphereGrid(GLdouble radius, GLint slices, GLint stacks)
{
    std::vector<SphereVertex> grid;
    grid.reserve(size_t(stacks + 1) * size_t(slices + 1));
    for (GLint j = 0; j <= stacks; ++j)
        for (GLint i = 0; i <= slices; ++i)
            grid.push_back(sphereVertex(radius, slices, stacks, i, j));
    return grid;
}

// Two triangles for each quad between stack boundaries j and j + 1.
static std::vector<GLushort> sphereIndices(GLint slices, GLint stacks)
{
    std::vector<GLushort> indices;
    const GLint row = slices + 1;
    for (GLint j = 0; j < stacks; ++j) {
        for (GLint i = 0; i < slices; ++i) {
            const GLushort a = GLushort(j * row + i), b = GLushort((j + 1) * row + i);
            const GLushort c = GLushort(b + 1), d = GLushort(a + 1);
            indices.insert(indices.end(), {a, b, c, a, c, d});
        }
    }
    return indices;
}

static GLuint bufferOf(GLenum target, const void* data, size_t bytes)
{
    GLuint name = 0;
    glGenBuffers(1, &name);
    glBindBuffer(target, name);
    glBufferData(target, GLsizeiptr(bytes), data, GL_STATIC_DRAW);
    glBindBuffer(target, 0);
    return name;
}

// The mesh of this size, built on first use.
static const SphereMesh& meshOf(GLdouble radius, GLint slices, GLint stacks)
{
    for (const SphereMesh& m : meshes)
        if (m.radius == radius && m.slices == slices && m.stacks == stacks)
            return m;
    const std::vector<SphereVertex> grid = sphereGrid(radius, slices, stacks);
    const std::vector<GLushort> indices = sphereIndices(slices, stacks);
    meshes.push_back({radius, slices, stacks, bufferOf(GL_ARRAY_BUFFER, grid.data(), grid.size() * sizeof(SphereVertex)),
                      bufferOf(GL_ELEMENT_ARRAY_BUFFER, indices.data(), indices.size() * sizeof(GLushort)),
                      GLsizei(indices.size())});
    return meshes.back();
}

static void drawMesh(const SphereMesh& mesh)
{
    constexpr GLsizei stride = sizeof(SphereVertex);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indexBuffer);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glVertexPointer(3, GL_FLOAT, stride, reinterpret_cast<const void*>(offsetof(SphereVertex, x)));
    glNormalPointer(GL_FLOAT, stride, reinterpret_cast<const void*>(offsetof(SphereVertex, nx)));
    glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

// A sphere too fine for 16-bit indices: one triangle strip per stack.
static void drawStacks(GLdouble radius, GLint slices, GLint stacks)
{
    const GLfloat* c = currentColour();
    std::vector<LayerVertex> strip;
    for (GLint j = 0; j < stacks; ++j) {
        strip.clear();
        for (GLint i = 0; i <= slices; ++i) {
            for (GLint k : {j, j + 1}) {
                const SphereVertex v = sphereVertex(radius, slices, stacks, i, k);
                strip.push_back({v.x, v.y, v.z, v.nx, v.ny, v.nz, c[0], c[1], c[2], c[3]});
            }
        }
        drawVertexArray(GL_TRIANGLE_STRIP, strip.data(), strip.size());
    }
}

extern "C" void __wrap_glutSolidSphere(GLdouble radius, GLint slices, GLint stacks)
{
    if (slices < 1 || stacks < 1)
        return;
    const GLfloat* c = currentColour();
    applyColourMaterial(c);
    __real_glColor4f(c[0], c[1], c[2], c[3]);
    if (long(slices + 1) * long(stacks + 1) > MAX_INDEXED_VERTICES)
        drawStacks(radius, slices, stacks);
    else
        drawMesh(meshOf(radius, slices, stacks));
}
