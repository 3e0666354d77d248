// glutSolidSphere for the web: a sphere about the origin of the given radius,
// in `slices` around the Z axis and `stacks` from +Z to -Z, each stack a band
// of quads with a unit normal at every vertex, drawn in the current colour.
// Each (radius, slices, stacks) is built once and then goes to the batch as
// it stands; the current normal is left as it was.
#include "web/layer/layer.h"

#include <GL/glut.h>

#include <cmath>
#include <numbers>
#include <vector>

// A sphere's geometry in object coordinates.
struct SphereMesh {
    GLdouble radius;
    GLint slices, stacks;
    std::vector<LayerVertex> grid;  // (stacks + 1) x (slices + 1) vertices, stack by stack
    std::vector<unsigned> indices;  // three per triangle, two triangles per quad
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
static const SphereMesh& meshOf(GLdouble radius, GLint slices, GLint stacks)
{
    for (const SphereMesh& m : meshes)
        if (m.radius == radius && m.slices == slices && m.stacks == stacks)
            return m;
    meshes.push_back({radius, slices, stacks, sphereGrid(radius, slices, stacks), sphereIndices(slices, stacks)});
    return meshes.back();
}

extern "C" void __wrap_glutSolidSphere(GLdouble radius, GLint slices, GLint stacks)
{
    if (slices < 1 || stacks < 1)
        return;
    const SphereMesh& mesh = meshOf(radius, slices, stacks);
    batchDraw(GL_TRIANGLES, mesh.grid.data(), mesh.grid.size(), mesh.indices.data(), mesh.indices.size(),
              currentColour());
}
