// A recording GL under the web layer's parts, for tests that run natively:
// each draw the layer hands to the GL is kept with its vertices, indices and
// draw state, as are the clears.
#pragma once

#include <vector>

#include "web/layer/lighting.h"
#include "web/layer/state.h"

namespace recording {

struct Draw {
    DrawState state;
    GLenum kind;
    std::vector<Vertex> vertices;  // eye coordinates, or object coordinates of a kept mesh
    std::vector<GLuint> indices;
    glm::mat4 modelview;           // identity but for a kept mesh's instance
    bool kept;                     // drawn from a kept mesh
    glm::mat3 normalMatrix{1};     // identity but for a kept mesh's instance
};

// What the layer handed over, in order: draws (a kept mesh's, one for each
// instance), and a clear as a draw of no kind.
extern std::vector<Draw> draws;

// A fresh shadow state and an empty record; the batch handed over first.
void reset();

}  // namespace recording
