// The batch: what the program draws between two changes of the draw state,
// immediate mode's vertices gathered in eye coordinates and kept meshes'
// drawings as their instances, handed to the GL as one draw for each.
#pragma once

#include "web/layer/lighting.h"

// A vertex of immediate mode: where, and in what colour; its normal is the
// GL's current one.
struct Corner {
    glm::vec3 position;
    std::uint32_t colour;
};

// Lines or triangles (GL_LINES, GL_TRIANGLES) in object coordinates, placed
// by the current modelview, indices[k] naming a vertex.
void batchDraw(GLenum kind, const Corner* corners, std::size_t count, const GLuint* indices,
               std::size_t indexCount);
// A kept mesh (see fillMesh) under the current modelview, in the current colour.
void batchInstance(const Mesh& mesh);
// Hand the batch to the GL: before a clear or a draw of another kind, and at
// the end of each frame.
void flushBatch();
