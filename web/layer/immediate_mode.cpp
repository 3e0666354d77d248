// Immediate mode: each glBegin/glEnd's vertices, with the colour current at
// each one, go to the batch as lines or triangles ordered so that the vertex
// whose colour flat shading takes comes last in each, as WebGL takes it. A
// polygon in one shade goes as the fan of its simplified outline; lines
// widen where the canvas has more pixels than the window.
#include <GL/gl.h>

#include <cmath>
#include <numeric>
#include <utility>
#include <vector>

#include "web/layer/batch.h"
#include "web/layer/line_widening.h"
#include "web/layer/outline_simplification.h"

constexpr GLenum NO_PRIMITIVE = GL_POLYGON + 1;  // glBegin is not open
constexpr glm::vec3 CURRENT_NORMAL{0, 0, 1};     // the GL's first normal: no program sets one

static GLenum openMode = NO_PRIMITIVE;
static std::vector<Vertex> collected;  // the open primitive's vertices
static std::vector<GLuint> pieces;     // the lines' or triangles' corners
static std::vector<unsigned> kept;     // the vertices a simplified outline keeps
static std::vector<Vertex> shaped;     // those vertices, or the widened lines'

// The primitive's pieces as corners of its n vertices: GL_LINES or GL_TRIANGLES.
static GLenum splitPrimitive(GLenum mode, GLuint n)
{
    pieces.clear();
    if (mode == GL_LINE_LOOP) {
        for (GLuint i = 0; n > 1 && i < n; ++i)
            pieces.insert(pieces.end(), {i, (i + 1) % n});  // the closing line takes the first vertex's colour
        return GL_LINES;
    }
    for (GLuint i = 1; i + 1 < n; ++i) {
        if (mode == GL_TRIANGLE_FAN)
            pieces.insert(pieces.end(), {0, i, i + 1});
        else
            pieces.insert(pieces.end(), {i, i + 1, 0});  // a polygon takes the first vertex's colour
    }
    return GL_TRIANGLES;
}

// A polygon in one shade as the fan of its simplified outline, or nothing if
// it can light no pixel; false if its colour varies, or if part of it is so
// near the eye that the GL's clipping must have all of it.
static bool drawOneShade()
{
    glm::vec3 low(INFINITY), high(-INFINITY);  // the corners of the box that holds it
    for (const Vertex& v : collected) {
        if (v.colour != collected[0].colour)
            return false;
        low = glm::min(low, v.position);
        high = glm::max(high, v.position);
    }
    const Projection p = currentProjection();
    const BoxPlace place = placeBox(p, low, high);
    if (place != BoxPlace::IN_FRONT)
        return place == BoxPlace::LIGHTS_NOTHING;
    const auto inWindow = [&](std::size_t k) { return toWindow(p, p.clip * glm::dvec4(collected[k].position, 1)); };
    simplifyOutline(collected.size(), inWindow, kept);
    shaped.clear();
    for (unsigned k : kept)
        shaped.push_back(collected[k]);
    splitPrimitive(GL_TRIANGLE_FAN, GLuint(shaped.size()));
    batchDraw(GL_TRIANGLES, shaped.data(), shaped.size(), pieces.data(), pieces.size(), nullptr);
    return true;
}

extern "C" {

void glBegin(GLenum mode)
{
    if (mode != GL_LINE_LOOP && mode != GL_TRIANGLE_FAN && mode != GL_POLYGON)
        refuse("glBegin mode", mode);
    openMode = mode;
    collected.clear();
}

// The primitive to the batch as its pieces: a polygon in one shade as the
// fan of its outline, lines widened where the canvas has more pixels.
void glEnd()
{
    const GLenum mode = std::exchange(openMode, NO_PRIMITIVE);
    if (layer.unseen || collected.empty() || (mode == GL_POLYGON && drawOneShade()))
        return;
    const GLenum kind = splitPrimitive(mode, GLuint(collected.size()));
    const double scale = double(layer.viewport.x) / layer.window.x;  // canvas pixels to one of the window's
    if (kind == GL_LINES && scale > 1
        && widenLines(currentProjection(), scale, collected.data(), pieces.data(), pieces.size(), shaped)) {
        pieces.resize(shaped.size());
        std::iota(pieces.begin(), pieces.end(), 0);  // the triangles' corners in order
        batchDraw(GL_TRIANGLES, shaped.data(), shaped.size(), pieces.data(), pieces.size(), nullptr);
    } else {
        batchDraw(kind, collected.data(), collected.size(), pieces.data(), pieces.size(), nullptr);
    }
}

void glVertex2d(GLdouble x, GLdouble y) { glVertex3f(GLfloat(x), GLfloat(y), 0); }

void glVertex3f(GLfloat x, GLfloat y, GLfloat z)
{
    if (openMode == NO_PRIMITIVE || layer.unseen)
        return;  // outside glBegin/glEnd a vertex has no effect, nor in a frame that goes nowhere
    Vertex& v = collected.emplace_back();  // filled in place: a copy from a temporary costs more than the rest
    v.position = {x, y, z};
    v.normal = CURRENT_NORMAL;
    v.colour = layer.colour;
}

}  // extern "C"
