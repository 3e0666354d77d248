// The batch: what the program draws between two changes of the draw state,
// gathered in eye coordinates and handed to the GL as one draw.
#pragma once

#include "web/layer/lighting.h"

// Lines or triangles (GL_LINES, GL_TRIANGLES) in object coordinates, placed
// by the current modelview, indices[k] naming a vertex; with `colour`, every
// vertex in that colour instead of its own.
void batchDraw(GLenum kind, const Vertex* vertices, std::size_t count, const GLuint* indices,
               std::size_t indexCount, const std::uint32_t* colour);
// Hand the batch to the GL: before a clear or a draw of another kind, and at
// the end of each frame.
void flushBatch();
