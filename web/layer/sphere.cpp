// glutSolidSphere for the web: a sphere about the origin of the given radius,
// in `slices` around the Z axis and `stacks` from +Z to -Z, each stack a band
// of quads with a unit normal at every vertex, drawn in the current colour.
// Each (radius, slices, stacks) is built once. A small one then goes to the
// batch as it stands, where a thousand of them cost one draw; a large one is
// handed to the GL once, kept in its buffers, and drawn from there under the
// current matrices, with no work per vertex. The current normal is left as
// it was.
#include "web/layer/layer.h"

#include <GL/glut.h>

#include <cmath>
#include <cstddef>
#include <numbers>
#include <vector>

constexpr std::size_t LARGEST_BATCHED_SPHERE = 256;  // vertices; larger spheres are drawn from GL buffers
constexpr std::size_t MOST_KEPT_VERTICES = 65536;     // vertices a 16-bit index reaches
constexpr GLsizei KEPT_STRIDE = 6 * sizeof(GLfloat);  // bytes of a kept vertex: position and normal

// A sphere's geometry in object coordinates.
struct SphereMesh {
    GLdouble radius;
    GLint slices, stacks;
    std::vector<LayerVertex> grid;  // (stacks + 1) x (slices + 1) vertices, stack by stack
    std::vector<unsigned> indices;  // three per triangle, two triangles per quad
    GLuint vertexBuffer = 0;        // the GL's copy of a large sphere: positions and normals
    GLuint indexBuffer = 0;         // and its triangles, 16-bit indices
};

static std::vector<SphereMesh> meshes;

// The vertex at stack boundary j (0 at +Z) and slice boundary i.
static LayerVertex sphereVertex(GLdouble radius, GLint slices, GLint stacks, GLint i, GLint j)
{
    const double theta = std::numbers::pi * j / stacks;
    const double phi = 2 * std::numbers::pi * i / slices;
    const double nx = std::cos(phi) * std::sin(theta);
    const double ny = std::sin(phi) * std::sin(theta);
    const double nz = std::cos(theta);
    return {GLfloat(radius * nx), GLfloat(radius * ny), GLfloat(radius * nz), GLfloat(nx), GLfloat(ny), GLfloat(nz),
            0, 0, 0, 0};
}

static std::vector<LayerVertex> sphereGrid(GLdouble radius, GLint slices, GLint stacks)
{
    std::vector<LayerVertex> grid;
    grid.reserve(size_t(stacks + 1) * size_t(slices + 1));
    for (GLint j = 0; j <= stacks; ++j)
        for (GLint i = 0; i <= slices; ++i)
            grid.push_back(sphereVertex(radius, slices, stacks, i, j));
    return grid;
}

// Two triangles for each quad between stack boundaries j and j + 1.
static std::vector<unsigned> sphereIndices(GLint slices, GLint stacks)
{
    std::vector<unsigned> indices;
    const unsigned row = unsigned(slices) + 1;
    for (unsigned j = 0; j < unsigned(stacks); ++j) {
        for (unsigned i = 0; i < unsigned(slices); ++i) {
            const unsigned a = j * row + i, b = (j + 1) * row + i;
            indices.insert(indices.end(), {a, b, b + 1, a, b + 1, a + 1});
        }
    }
    return indices;
}

// The mesh of this size, built on first use.
static SphereMesh& meshOf(GLdouble radius, GLint slices, GLint stacks)
{
    for (SphereMesh& m : meshes)
        if (m.radius == radius && m.slices == slices && m.stacks == stacks)
            return m;
    meshes.push_back({radius, slices, stacks, sphereGrid(radius, slices, stacks), sphereIndices(slices, stacks)});
    return meshes.back();
}

// Copy a large mesh into GL buffers of its own.
static void keepInGL(SphereMesh& mesh)
{
    std::vector<GLfloat> vertices;
    for (const LayerVertex& v : mesh.grid)
        vertices.insert(vertices.end(), {v.x, v.y, v.z, v.nx, v.ny, v.nz});
    const std::vector<GLushort> indices(mesh.indices.begin(), mesh.indices.end());
    glGenBuffers(1, &mesh.vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(GLfloat)), vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &mesh.indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(GLushort)), indices.data(),
                 GL_STATIC_DRAW);
}

// A large mesh from its GL buffers, in the current colour, under the current
// matrices. Its faces wind counter-clockwise seen from outside, so under the
// depth test the GL may leave out those facing away: they never show.
static void drawKept(SphereMesh& mesh)
{
    flushBatch();
    if (mesh.vertexBuffer == 0)
        keepInGL(mesh);
    if (lightingOn())
        applyColourMaterial(currentColour());
    const GLfloat* c = currentColour();
    glColor4f(c[0], c[1], c[2], c[3]);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indexBuffer);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, KEPT_STRIDE, nullptr);
    glEnableClientState(GL_NORMAL_ARRAY);
    glNormalPointer(GL_FLOAT, KEPT_STRIDE, reinterpret_cast<const void*>(3 * sizeof(GLfloat)));
    glDisableClientState(GL_COLOR_ARRAY);
    const bool hidden = glIsEnabled(GL_DEPTH_TEST);
    if (hidden)
        __real_glEnable(GL_CULL_FACE);
    glDrawElements(GL_TRIANGLES, GLsizei(mesh.indices.size()), GL_UNSIGNED_SHORT, nullptr);
    if (hidden)
        glDisable(GL_CULL_FACE);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

extern "C" void __wrap_glutSolidSphere(GLdouble radius, GLint slices, GLint stacks)
{
    if (slices < 1 || stacks < 1)
        return;
    SphereMesh& mesh = meshOf(radius, slices, stacks);
    if (mesh.grid.size() > LARGEST_BATCHED_SPHERE && mesh.grid.size() <= MOST_KEPT_VERTICES) {
        drawKept(mesh);
        return;
    }
    batchDraw(GL_TRIANGLES, mesh.grid.data(), mesh.grid.size(), mesh.indices.data(), mesh.indices.size(),
              currentColour());
}
