// glutSolidSphere: a sphere about the origin of the given radius, in
// `slices` around the Z axis and `stacks` from +Z to -Z, each stack a band
// of quads with a unit normal at every vertex, in the current colour, built
// once for each size and kept in GL buffers. Each drawing goes to the batch
// as an instance of its mesh, its modelview and colour: a thousand of them
// cost one draw, and no work a vertex.
#include <GL/glut.h>

#include <cmath>
#include <map>
#include <numbers>
#include <tuple>
#include <vector>

#include "web/layer/batch.h"

struct SphereMesh {
    std::vector<Vertex> grid;                   // (stacks + 1) x (slices + 1) vertices, stack by stack from +Z
    std::vector<GLuint> indices;                // two triangles a quad, counter-clockwise seen from outside
    Mesh kept = {GL_TRIANGLES, true, 0, 0, 0, {}, {}, {}, {}};  // the GL's copy
};

// The meshes by radius, slices and stacks.
static std::map<std::tuple<GLdouble, GLint, GLint>, SphereMesh> meshes;

static void buildMesh(SphereMesh& mesh, GLdouble radius, GLint slices, GLint stacks)
{
    for (GLint j = 0; j <= stacks; ++j) {
        for (GLint i = 0; i <= slices; ++i) {
            const double theta = std::numbers::pi * j / stacks, phi = 2 * std::numbers::pi * i / slices;
            const glm::dvec3 normal(std::cos(phi) * std::sin(theta), std::sin(phi) * std::sin(theta), std::cos(theta));
            mesh.grid.push_back({glm::vec3(radius * normal), glm::vec3(normal), 0});
        }
    }
    const GLuint row = GLuint(slices) + 1;
    for (GLuint j = 0; j < GLuint(stacks); ++j) {
        for (GLuint i = 0; i < GLuint(slices); ++i) {
            const GLuint a = j * row + i, b = (j + 1) * row + i;
            mesh.indices.insert(mesh.indices.end(), {a, b, b + 1, a, b + 1, a + 1});
        }
    }
}

extern "C" void glutSolidSphere(GLdouble radius, GLint slices, GLint stacks)
{
    if (slices < 1 || stacks < 1 || layer.unseen)
        return;
    const auto [found, isNew] = meshes.try_emplace({radius, slices, stacks});
    SphereMesh& mesh = found->second;
    if (isNew) {
        buildMesh(mesh, radius, slices, stacks);
        fillMesh(mesh.kept, mesh.grid, mesh.indices, GL_STATIC_DRAW);
        mesh.kept.high = glm::vec3(float(radius));  // no coordinate rounds past the radius's own rounding
        mesh.kept.low = -mesh.kept.high;
        mesh.kept.vertices = mesh.grid;
        mesh.kept.corners = mesh.indices;
    }
    batchInstance(mesh.kept);
}
