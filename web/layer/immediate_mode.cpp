// Immediate mode: each glBegin/glEnd's vertices, with the colour current at
// each one, go to the batch as lines or triangles ordered so that the vertex
// whose colour flat shading takes comes last in each, as WebGL takes it. A
// polygon in one shade goes as the fan of its simplified outline; lines
// widen where the canvas has more pixels than the window. A vertex is kept
// in 16 bytes, its position and colour, as one SIMD vector: its box and
// whether its colour is the first vertex's are found at glEnd, four lanes at
// once.
#include <GL/gl.h>

#include <cmath>
#include <cstring>
#include <numeric>
#include <utility>
#include <vector>

#include "web/layer/batch.h"
#include "web/layer/line_widening.h"
#include "web/layer/outline_simplification.h"

constexpr GLenum NO_PRIMITIVE = GL_POLYGON + 1;  // glBegin is not open

// Four lanes of floats or of their bits: a Corner, or a box's corner in x, y, z.
using Lanes = float __attribute__((vector_size(16)));
using LaneBits = std::int32_t __attribute__((vector_size(16)));
static_assert(sizeof(Corner) == sizeof(Lanes));

static GLenum openMode = NO_PRIMITIVE;
static std::vector<Corner> collected;  // the open primitive's vertices
static std::vector<GLuint> pieces;     // the lines' or triangles' corners
static std::vector<unsigned> kept;     // the vertices a simplified outline keeps
static std::vector<Corner> shaped;     // the vertices a simplified outline keeps, or the widened lines'

// The primitive's pieces as corners of its n vertices: GL_LINES or GL_TRIANGLES.
static GLenum splitPrimitive(GLenum mode, GLuint n)
{
    if (mode == GL_LINE_LOOP) {
        pieces.resize(n > 1 ? 2 * n : 0);
        for (GLuint i = 0; 2 * i < pieces.size(); ++i) {
            pieces[2 * i] = i;
            pieces[2 * i + 1] = (i + 1) % n;  // the closing line takes the first vertex's colour
        }
        return GL_LINES;
    }
    pieces.resize(n > 2 ? 3 * (n - 2) : 0);
    for (GLuint i = 1; 3 * i <= pieces.size(); ++i) {
        GLuint* corner = pieces.data() + 3 * (i - 1);
        if (mode == GL_TRIANGLE_FAN)
            corner[0] = 0, corner[1] = i, corner[2] = i + 1;
        else
            corner[0] = i, corner[1] = i + 1, corner[2] = 0;  // a polygon takes the first vertex's colour
    }
    return GL_TRIANGLES;
}

// The collected vertices' box, its lowest and highest corner (NaN
// coordinates left out, as glm::min and max leave them), and whether they
// all have the first one's colour: in one pass, all lanes at once.
static bool measure(glm::vec3& low, glm::vec3& high)
{
    Lanes lowest = {INFINITY, INFINITY, INFINITY, 0}, highest = -lowest;
    LaneBits same = ~LaneBits{};
    Lanes first;
    std::memcpy(&first, &collected[0], sizeof first);
    for (const Corner& c : collected) {
        Lanes v;
        std::memcpy(&v, &c, sizeof v);
        lowest = v < lowest ? v : lowest;
        highest = highest < v ? v : highest;
        same &= LaneBits(v) == LaneBits(first);
    }
    low = {lowest[0], lowest[1], lowest[2]};
    high = {highest[0], highest[1], highest[2]};
    return same[3] != 0;
}

// A polygon in one shade as the fan of its simplified outline, or nothing if
// it can light no pixel; false if its colour varies, or if part of it is so
// near the eye that the GL's clipping must have all of it.
static bool drawOneShade()
{
    glm::vec3 low, high;
    if (!measure(low, high))
        return false;
    const Projection p = currentProjection();
    const BoxPlace place = placeBox(p, low, high);
    if (place != BoxPlace::IN_FRONT)
        return place == BoxPlace::LIGHTS_NOTHING;
    const auto inWindow = [&](std::size_t k) { return placeInWindow(p, collected[k].position); };
    simplifyOutline(collected.size(), inWindow, kept);
    shaped.clear();
    for (unsigned k : kept)
        shaped.push_back(collected[k]);
    splitPrimitive(GL_TRIANGLE_FAN, GLuint(shaped.size()));
    batchDraw(GL_TRIANGLES, shaped.data(), shaped.size(), pieces.data(), pieces.size());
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
    if (collected.empty() || (mode == GL_POLYGON && drawOneShade()))
        return;
    const GLenum kind = splitPrimitive(mode, GLuint(collected.size()));
    const double scale = double(layer.viewport.x) / layer.window.x;  // canvas pixels to one of the window's
    if (kind == GL_LINES && scale > 1
        && widenLines(currentProjection(), scale, collected.data(), pieces.data(), pieces.size(), shaped)) {
        pieces.resize(shaped.size());
        std::iota(pieces.begin(), pieces.end(), 0);  // the triangles' corners in order
        batchDraw(GL_TRIANGLES, shaped.data(), shaped.size(), pieces.data(), pieces.size());
    } else {
        batchDraw(kind, collected.data(), collected.size(), pieces.data(), pieces.size());
    }
}

void glVertex2d(GLdouble x, GLdouble y) { glVertex3f(GLfloat(x), GLfloat(y), 0); }

void glVertex3f(GLfloat x, GLfloat y, GLfloat z)
{
    if (openMode == NO_PRIMITIVE)
        return;  // outside glBegin/glEnd a vertex has no effect
    collected.push_back({{x, y, z}, layer.colour});
}

}  // extern "C"
