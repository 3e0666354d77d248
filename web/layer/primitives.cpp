// Immediate mode and the GL state around it, for the GL emulation: each
// glBegin/glEnd's vertices are collected with the colour current at each one
// and go to the batch as lines or triangles; with flat shading every line or
// triangle takes the colour of its provoking vertex; with colour material on
// the current colour becomes the material's ambient and diffuse reflectance.
// Every call that changes how later drawing comes out first hands the batch
// over. Only what the programs call is here: a mode they never begin stops
// the page with its name.
#include "web/layer/layer.h"
#include "web/layer/outline.h"
#include "web/layer/pieces.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

constexpr GLenum NO_PRIMITIVE = GL_POLYGON + 1;  // glBegin is not open
constexpr GLfloat START_COLOUR[4] = {1, 1, 1, 1};  // the GL's initial current colour
constexpr GLfloat START_NORMAL[3] = {0, 0, 1};     // the GL's current normal: the programs never set one

static GLenum openMode = NO_PRIMITIVE;     // mode of the open glBegin
static std::vector<LayerVertex> collected;  // its vertices so far
static GLfloat collectedLow[3], collectedHigh[3];  // the corners of the box that holds them
static std::vector<LayerVertex> pieces;     // its flat-shaded lines or triangles, vertex by vertex
static std::vector<unsigned> pieceIndices;  // the pieces' corners among the collected vertices
static std::vector<unsigned> outlineKept;   // the vertices a polygon's thinned outline keeps
static std::vector<LayerVertex> wideLines;  // lines widened into triangles, vertex by vertex
static GLfloat colour[4] = {START_COLOUR[0], START_COLOUR[1], START_COLOUR[2], START_COLOUR[3]};
static bool shadeVaries = false;  // the open primitive's vertices differ in colour
static bool flatShading = false;
static bool lighting = false;
static bool colourMaterial = false;
static bool materialValid = false;   // appliedMaterial is the emulation's ambient and diffuse
static GLfloat appliedMaterial[4];

const GLfloat* currentColour()
{
    return colour;
}

bool lightingOn()
{
    return lighting;
}

bool colourMaterialOn()
{
    return colourMaterial;
}

void applyColourMaterial(const GLfloat c[4])
{
    if (!colourMaterial || (materialValid && std::equal(c, c + 4, appliedMaterial)))
        return;
    __real_glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, c);
    __real_glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, c);
    std::copy(c, c + 4, appliedMaterial);
    materialValid = true;
}

// A copy of vertex `from` that carries the colour and normal of `provoking`.
static LayerVertex withShadeOf(const LayerVertex& from, const LayerVertex& provoking)
{
    LayerVertex v = provoking;
    v.x = from.x;
    v.y = from.y;
    v.z = from.z;
    return v;
}

// The primitive's pieces as corners of the collected vertices.
static GLenum indexPieces(GLenum mode, const std::vector<LayerVertex>& in)
{
    const int corners = linePieces(mode) ? 2 : 3;
    pieceIndices.clear();
    return eachPiece(mode, int(in.size()), [&](int a, int b, int c, int) {
        pieceIndices.push_back(unsigned(a));
        pieceIndices.push_back(unsigned(b));
        if (corners == 3)
            pieceIndices.push_back(unsigned(c));
    });
}

// The primitive's pieces as vertices of their own, each piece in its
// provoking vertex's colour and normal.
static GLenum flatPieces(GLenum mode, const std::vector<LayerVertex>& in)
{
    const int corners = linePieces(mode) ? 2 : 3;
    pieces.clear();
    return eachPiece(mode, int(in.size()), [&](int a, int b, int c, int provoking) {
        const int corner[3] = {a, b, c};
        for (int k = 0; k < corners; ++k)
            pieces.push_back(withShadeOf(in[size_t(corner[k])], in[size_t(provoking)]));
    });
}

// A polygon in one shade as the fan of its thinned outline (nothing, if it
// can light no pixel or lies behind the eye); false if it lies partly before
// the eye. The box that holds it tells at once of most that light nothing.
static bool thinPolygon(const std::vector<LayerVertex>& in)
{
    const WindowMap map = currentWindowMap();
    pieces.clear();
    pieceIndices.clear();
    if (!boxMayCoverPixel(map, collectedLow, collectedHigh))
        return true;
    const Side side = sideOfAll(map, in.data(), in.size());
    if (side == Side::NEAR)
        return false;
    if (side == Side::BEHIND)
        return true;
    thinOutline(in.size(), [&](std::size_t k) { return placeInWindow(map, in[k]); }, outlineKept);
    for (unsigned k : outlineKept)
        pieces.push_back(in[k]);
    for (unsigned k = 1; k + 1 < pieces.size(); ++k)
        pieceIndices.insert(pieceIndices.end(), {0, k, k + 1});
    return true;
}

// Lines to the batch, as quads where the canvas has more pixels than the
// window; `ends` pairs vertices.
static void drawLines(const LayerVertex* vertices, std::size_t count, const unsigned* ends, std::size_t endCount)
{
    if (canvasScale() > 1 && widenLines(currentWindowMap(), canvasScale(), vertices, ends, endCount, wideLines)) {
        batchDraw(GL_TRIANGLES, wideLines.data(), wideLines.size(), nullptr, wideLines.size(), nullptr);
        return;
    }
    batchDraw(GL_LINES, vertices, count, ends, endCount, nullptr);
}

// The collected primitive to the batch as lines or triangles.
static void drawCollected(GLenum mode)
{
    if (collected.empty())
        return;
    if (mode == GL_POLYGON && !shadeVaries && thinPolygon(collected)) {
        batchDraw(GL_TRIANGLES, pieces.data(), pieces.size(), pieceIndices.data(), pieceIndices.size(), nullptr);
        return;
    }
    const LayerVertex* vertices = collected.data();
    std::size_t count = collected.size();
    GLenum kind;
    if (flatShading && shadeVaries) {
        kind = flatPieces(mode, collected);
        vertices = pieces.data();
        count = pieces.size();
        pieceIndices.resize(count);
        for (unsigned k = 0; k < count; ++k)
            pieceIndices[k] = k;
    } else {
        kind = indexPieces(mode, collected);
    }
    if (kind == GL_LINES)
        drawLines(vertices, count, pieceIndices.data(), pieceIndices.size());
    else
        batchDraw(kind, vertices, count, pieceIndices.data(), pieceIndices.size(), nullptr);
}

// A vertex with the colour now current.
static void addVertex(GLfloat x, GLfloat y, GLfloat z)
{
    if (openMode == NO_PRIMITIVE)
        return;  // outside glBegin/glEnd a vertex has no effect
    collectedLow[0] = std::min(collectedLow[0], x), collectedHigh[0] = std::max(collectedHigh[0], x);
    collectedLow[1] = std::min(collectedLow[1], y), collectedHigh[1] = std::max(collectedHigh[1], y);
    collectedLow[2] = std::min(collectedLow[2], z), collectedHigh[2] = std::max(collectedHigh[2], z);
    collected.push_back({x, y, z, START_NORMAL[0], START_NORMAL[1], START_NORMAL[2], colour[0], colour[1], colour[2],
                         colour[3]});
}

// A change of colour between two vertices of a primitive means that flat and
// smooth shading differ.
static void setColour(GLfloat r, GLfloat g, GLfloat b)
{
    const GLfloat rgba[4] = {r, g, b, 1};
    if (!collected.empty() && !std::equal(rgba, rgba + 4, colour))
        shadeVaries = true;
    std::copy(rgba, rgba + 4, colour);
}

// What the layer does not draw stops the page, named.
[[noreturn]] static void notDrawn(const char* what, unsigned value)
{
    std::fprintf(stderr, "web layer: %s 0x%04x is not drawn on the web\n", what, value);
    std::abort();
}

extern "C" {

void __wrap_glBegin(GLenum mode)
{
    if (!drawsMode(mode))
        notDrawn("glBegin mode", mode);
    openMode = mode;
    collected.clear();
    std::fill(collectedLow, collectedLow + 3, INFINITY);
    std::fill(collectedHigh, collectedHigh + 3, -INFINITY);
    shadeVaries = false;
}

void __wrap_glEnd()
{
    drawCollected(openMode);
    openMode = NO_PRIMITIVE;
}

void __wrap_glVertex2d(GLdouble x, GLdouble y) { addVertex(GLfloat(x), GLfloat(y), 0); }
void __wrap_glVertex3f(GLfloat x, GLfloat y, GLfloat z) { addVertex(x, y, z); }

void __wrap_glColor3f(GLfloat r, GLfloat g, GLfloat b) { setColour(r, g, b); }
void __wrap_glColor3d(GLdouble r, GLdouble g, GLdouble b) { setColour(GLfloat(r), GLfloat(g), GLfloat(b)); }

void __wrap_glShadeModel(GLenum mode)
{
    flatShading = mode == GL_FLAT;
}

// Lighting is followed for the batch (the programs never turn it off again);
// colour material is the layer's to carry out, and the emulation never sees it.
void __wrap_glEnable(GLenum cap)
{
    flushBatch();
    if (cap == GL_LIGHTING)
        lighting = true;
    if (cap != GL_COLOR_MATERIAL) {
        __real_glEnable(cap);
    } else if (!colourMaterial) {
        colourMaterial = true;
        materialValid = false;
    }
}

// While colour material is on, the ambient and diffuse reflectance follow the
// current colour and a material call cannot change them; the emulation takes
// ambient and diffuse only one at a time.
void __wrap_glMaterialfv(GLenum face, GLenum pname, const GLfloat* params)
{
    flushBatch();
    const bool ambient = pname == GL_AMBIENT || pname == GL_AMBIENT_AND_DIFFUSE;
    const bool diffuse = pname == GL_DIFFUSE || pname == GL_AMBIENT_AND_DIFFUSE;
    if (!ambient && !diffuse) {
        __real_glMaterialfv(face, pname, params);
        return;
    }
    if (colourMaterial)
        return;
    materialValid = false;
    if (ambient)
        __real_glMaterialfv(face, GL_AMBIENT, params);
    if (diffuse)
        __real_glMaterialfv(face, GL_DIFFUSE, params);
}

void __wrap_glLightfv(GLenum light, GLenum pname, const GLfloat* params)
{
    flushBatch();
    __real_glLightfv(light, pname, params);
}

// A frame starts with a clear: the canvas is fitted to the page first.
void __wrap_glClear(GLbitfield mask)
{
    flushBatch();
    fitCanvas();
    __real_glClear(mask);
}

void __wrap_glutSwapBuffers()
{
    flushBatch();
    __real_glutSwapBuffers();
}

}  // extern "C"
