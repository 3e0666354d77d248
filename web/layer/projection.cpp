// Projection of points and boxes under the current matrices and viewport.
#include "web/layer/projection.h"

#include "web/layer/state.h"

Projection currentProjection()
{
    return {glm::dmat4(layer.draw.projection) * glm::dmat4(layer.modelview.back()), 0.5 * layer.viewportWidth,
            0.5 * layer.viewportHeight};
}

// The eight corners in clip coordinates all beyond one plane -w <= x, y, z <= w.
bool boxOutsideView(const Projection& p, const glm::vec3& low, const glm::vec3& high)
{
    int beyond[6] = {};
    for (int corner = 0; corner < 8; ++corner) {
        const glm::dvec4 c = p.clip * glm::dvec4(corner & 1 ? high.x : low.x, corner & 2 ? high.y : low.y,
                                                 corner & 4 ? high.z : low.z, 1);
        for (int axis = 0; axis < 3; ++axis) {
            beyond[2 * axis] += c[axis] < -c.w;
            beyond[2 * axis + 1] += c[axis] > c.w;
        }
    }
    for (int plane : beyond)
        if (plane == 8)
            return true;
    return false;
}
