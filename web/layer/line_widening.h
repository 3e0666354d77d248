// Line widening: lines as wide on the canvas as they look in the program's
// own window, where the canvas has more pixels than the window.
#pragma once

#include <vector>

#include "web/layer/batch.h"
#include "web/layer/projection.h"

// Lines (pairs of `ends`, indices of `vertices`) as quads `width` pixels
// across, two triangles each, six vertices in object coordinates; false if
// the projection has no inverse and the lines must be drawn as they are.
bool widenLines(const Projection& p, double width, const Corner* vertices, const GLuint* ends, std::size_t endCount,
                std::vector<Corner>& triangles);
