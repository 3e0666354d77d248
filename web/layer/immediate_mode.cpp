// Immediate mode: each glBegin/glEnd's vertices, with the colour current at
// each one, go to the batch as lines or triangles ordered so that the vertex
// whose colour flat shading takes comes last in each, as WebGL takes it. A
// polygon in one shade goes as the fan of its simplified outline; lines
// widen where the canvas has more pixels than the window. A vertex is kept
// as its position alone, in one SIMD vector; the colour is kept once for
// each run of vertices it shades, so that a polygon in one shade is known
// without a look at its vertices, and its box is found at glEnd, four lanes
// at once.
#include <GL/gl.h>
#include <glm/gtc/packing.hpp>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <span>
#include <utility>
#include <vector>

#include "web/layer/batch.h"
#include "web/layer/line_widening.h"
#include "web/layer/outline_simplification.h"

constexpr GLenum NO_PRIMITIVE = GL_POLYGON + 1;  // glBegin is not open
constexpr std::size_t FIRST_ROOM = 1024;         // vertices the open primitive first has room for

// Four lanes of floats: a vertex's position, or a box's corner, in x, y, z
// (the fourth lane unused).
using Lanes = float __attribute__((vector_size(16)));

// The colour of the open primitive's vertices from `first` on, to the next run's first.
struct Shade {
    std::size_t first;
    std::uint32_t colour;
};

static GLenum openMode = NO_PRIMITIVE;
static std::vector<Lanes> room;           // room for the open primitive's vertices
static Lanes* nextVertex = nullptr;       // where the next vertex goes, in the room
static Lanes* roomEnd = nullptr;          // the room's end: nextVertex's own place outside glBegin/glEnd
static std::span<const Lanes> positions;  // the primitive's vertices, at glEnd
static std::vector<Shade> shades;      // their colours, a run at a time, the first from vertex 0
static std::vector<Corner> collected;  // the open primitive's vertices with their colours, where they vary
static std::vector<GLuint> pieces;     // the lines' or triangles' corners
static std::vector<unsigned> kept;     // the vertices a simplified outline keeps
static std::vector<Corner> shaped;     // the vertices a simplified outline keeps, or the widened lines'
static glm::vec3 lastSet(-1);          // the colour last set, as given
static std::uint32_t lastPacked = glm::packUnorm4x8(glm::vec4(lastSet, 1));  // and to the nearest byte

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

// The vertices the open primitive has taken so far.
static std::size_t taken() { return std::size_t(nextVertex - room.data()); }

// The last run of colour left out if no vertex has taken it.
static void dropUntakenShade()
{
    if (!shades.empty() && shades.back().first == taken())
        shades.pop_back();
}

static glm::vec3 toVec3(const Lanes& v) { return {v[0], v[1], v[2]}; }

// The positions' box, its lowest and highest corner (NaN coordinates left
// out, as glm::min and max leave them; a zero's sign may differ, which no
// use of the box tells apart): all lanes at once, four vertices a step in
// four boxes, so that no step waits for the one before.
static void measure(glm::vec3& low, glm::vec3& high)
{
    constexpr std::size_t WAYS = 4;  // boxes kept at once
    const Lanes none = {INFINITY, INFINITY, INFINITY, 0};
    Lanes lowest[WAYS] = {none, none, none, none}, highest[WAYS] = {-none, -none, -none, -none};
    const Lanes* v = positions.data();
    const std::size_t n = positions.size(), whole = n - n % WAYS;
    for (std::size_t k = 0; k < whole; k += WAYS) {
        for (std::size_t w = 0; w < WAYS; ++w) {
            lowest[w] = v[k + w] < lowest[w] ? v[k + w] : lowest[w];
            highest[w] = highest[w] < v[k + w] ? v[k + w] : highest[w];
        }
    }
    for (std::size_t k = whole; k < n; ++k) {
        lowest[0] = v[k] < lowest[0] ? v[k] : lowest[0];
        highest[0] = highest[0] < v[k] ? v[k] : highest[0];
    }
    for (std::size_t w = 1; w < WAYS; ++w) {
        lowest[0] = lowest[w] < lowest[0] ? lowest[w] : lowest[0];
        highest[0] = highest[0] < highest[w] ? highest[w] : highest[0];
    }
    low = toVec3(lowest[0]);
    high = toVec3(highest[0]);
}

// The open primitive's vertices with their colours, for the pieces that take them.
static void collect()
{
    collected.resize(positions.size());
    for (std::size_t s = 0; s < shades.size(); ++s) {
        const std::size_t end = s + 1 < shades.size() ? shades[s + 1].first : positions.size();
        for (std::size_t k = shades[s].first; k < end; ++k)
            collected[k] = {toVec3(positions[k]), shades[s].colour};
    }
}

// A polygon in one shade as the fan of its simplified outline, or nothing if
// it can light no pixel; false if its colour varies, or if part of it is so
// near the eye that the GL's clipping must have all of it.
static bool drawOneShade()
{
    if (shades.size() > 1)
        return false;
    glm::vec3 low, high;
    measure(low, high);
    const Projection p = currentProjection();
    const BoxPlace place = placeBox(p, low, high);
    if (place != BoxPlace::IN_FRONT)
        return place == BoxPlace::LIGHTS_NOTHING;
    const auto inWindow = [&](std::size_t k) { return placeInWindow(p, toVec3(positions[k])); };
    simplifyOutline(positions.size(), inWindow, kept);
    shaped.resize(kept.size());
    for (std::size_t k = 0; k < kept.size(); ++k)
        shaped[k] = {toVec3(positions[kept[k]]), shades[0].colour};
    splitPrimitive(GL_TRIANGLE_FAN, GLuint(shaped.size()));
    batchDraw(GL_TRIANGLES, shaped.data(), shaped.size(), pieces.data(), pieces.size());
    return true;
}

// Twice the room for the open primitive's vertices, keeping those it has;
// false outside glBegin/glEnd, where a vertex has no effect.
[[gnu::noinline]] static bool makeRoom()
{
    if (openMode == NO_PRIMITIVE)
        return false;
    const std::size_t n = taken();
    room.resize(std::max(2 * room.size(), FIRST_ROOM));
    nextVertex = room.data() + n;
    roomEnd = room.data() + room.size();
    return true;
}

extern "C" {

void glBegin(GLenum mode)
{
    if (mode != GL_LINE_LOOP && mode != GL_TRIANGLE_FAN && mode != GL_POLYGON)
        refuse("glBegin mode", mode);
    if (layer.unseen)
        return;  // a frame that goes nowhere opens no primitive: its vertices, as outside one, do nothing
    openMode = mode;
    nextVertex = room.data();
    roomEnd = room.data() + room.size();
    shades.assign(1, {0, layer.colour});
}

// The primitive to the batch as its pieces: a polygon in one shade as the
// fan of its outline, lines widened where the canvas has more pixels.
void glEnd()
{
    if (openMode == NO_PRIMITIVE)
        return;  // outside glBegin/glEnd it has no effect
    dropUntakenShade();
    const GLenum mode = std::exchange(openMode, NO_PRIMITIVE);
    positions = {room.data(), nextVertex};
    nextVertex = roomEnd = nullptr;
    if (positions.empty() || (mode == GL_POLYGON && drawOneShade()))
        return;
    collect();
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

// One test a vertex: whether there is room for it, which there never is
// outside glBegin/glEnd.
void glVertex3f(GLfloat x, GLfloat y, GLfloat z)
{
    if (nextVertex == roomEnd && !makeRoom())
        return;
    *nextVertex++ = Lanes{x, y, z, 0};
}

// The current colour to the nearest byte, as the GL takes it; between
// glBegin and glEnd, the colour of the vertices to come. A program that
// sets a colour at every vertex mostly sets the one it set before, whose
// bytes are known.
void glColor3f(GLfloat r, GLfloat g, GLfloat b)
{
    if (glm::vec3(r, g, b) != lastSet) {
        lastSet = {r, g, b};
        lastPacked = glm::packUnorm4x8(glm::vec4(lastSet, 1));
    }
    layer.colour = lastPacked;
    if (openMode == NO_PRIMITIVE)
        return;
    dropUntakenShade();
    if (shades.empty() || shades.back().colour != layer.colour)
        shades.push_back({taken(), layer.colour});
}

void glColor3d(GLdouble r, GLdouble g, GLdouble b) { glColor3f(GLfloat(r), GLfloat(g), GLfloat(b)); }

}  // extern "C"
