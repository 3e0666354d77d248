// Which triangles can light a pixel. A triangle lights only the pixels whose
// centres it covers; the outlines and spheres the programs draw are made of
// many slivers far thinner than a pixel, most of which cover no centre at all
// and cost the software rasteriser as much as any other. Those are left out
// of the batch. The test is conservative: a centre within a margin of the
// triangle, as the GL may place it, keeps it.
#include "web/layer/layer.h"

#include <algorithm>
#include <cmath>

constexpr double PIXEL_CENTRE = 0.5;        // a pixel's centre from its corner, pixels
constexpr double COVER_MARGIN = 1.0 / 16;   // pixels: vertex snapping to 1/16 pixel and rounding
constexpr double MAX_TESTED_ROWS = 256;     // taller triangles are kept untested, pixel rows

WindowMap windowMap(const GLfloat modelview[16], const GLfloat projection[16], const GLint viewport[4])
{
    WindowMap map;
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row) {
            double sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += double(projection[k * 4 + row]) * double(modelview[column * 4 + k]);
            map.clip[column * 4 + row] = sum;
        }
    map.halfWidth = 0.5 * viewport[2];
    map.halfHeight = 0.5 * viewport[3];
    map.centreX = viewport[0] + map.halfWidth;
    map.centreY = viewport[1] + map.halfHeight;
    return map;
}

Side sideOfAll(const WindowMap& map, const LayerVertex* vertices, std::size_t count)
{
    const double* m = map.clip;
    std::size_t front = 0, behind = 0;
    for (std::size_t k = 0; k < count; ++k) {
        const LayerVertex& v = vertices[k];
        const Side side = sideOf(m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15]);
        front += side == Side::FRONT;
        behind += side == Side::BEHIND;
    }
    return front == count ? Side::FRONT : behind == count ? Side::BEHIND : Side::NEAR;
}

// Whether some pixel centre lies within [low, high] widened by the margin.
static bool centreBetween(double low, double high)
{
    return std::ceil(low - COVER_MARGIN - PIXEL_CENTRE) <= std::floor(high + COVER_MARGIN - PIXEL_CENTRE);
}

bool boxMayCoverPixel(const WindowMap& map, const GLfloat low[3], const GLfloat high[3])
{
    double lowX = INFINITY, highX = -INFINITY, lowY = INFINITY, highY = -INFINITY;
    int behind = 0;
    for (int corner = 0; corner < 8; ++corner) {
        const LayerVertex v = {corner & 1 ? high[0] : low[0], corner & 2 ? high[1] : low[1],
                               corner & 4 ? high[2] : low[2], 0, 0, 0, 0, 0, 0, 0};
        const WindowPoint p = placeInWindow(map, v);
        if (p.side == Side::NEAR)
            return true;
        if (p.side == Side::BEHIND) {
            ++behind;
            continue;
        }
        lowX = std::min(lowX, p.x), highX = std::max(highX, p.x);
        lowY = std::min(lowY, p.y), highY = std::max(highY, p.y);
    }
    if (behind == 8)
        return false;
    if (behind > 0)
        return true;  // the GL's clipping decides
    const double left = map.centreX - map.halfWidth, bottom = map.centreY - map.halfHeight;
    return centreBetween(std::max(lowX, left), std::min(highX, left + 2 * map.halfWidth))
        && centreBetween(std::max(lowY, bottom), std::min(highY, bottom + 2 * map.halfHeight));
}

void windowPoints(const LayerVertex* vertices, std::size_t count, const WindowMap& map, std::vector<WindowPoint>& out)
{
    out.resize(count);
    for (std::size_t k = 0; k < count; ++k)
        out[k] = placeInWindow(map, vertices[k]);
}

// One edge as a half-plane that holds the triangle, widened by the margin,
// read as a bound on x in each pixel row: x >= (or <=) base + slope * y; an
// edge along a row either holds the whole row or none of it.
struct EdgeBound {
    enum { LOW, HIGH, ROW } kind;
    double base, slope;  // for ROW: the row holds where base + slope * y >= 0
};

static EdgeBound edgeBound(const WindowPoint& a, const WindowPoint& b, double sign)
{
    const double ex = b.x - a.x, ey = b.y - a.y;
    const double nx = -sign * ey, ny = sign * ex;  // inward normal
    const double limit = nx * a.x + ny * a.y - COVER_MARGIN * std::sqrt(ex * ex + ey * ey);
    if (nx == 0)
        return {EdgeBound::ROW, -limit, ny};
    return {nx > 0 ? EdgeBound::LOW : EdgeBound::HIGH, limit / nx, -ny / nx};
}

// Whether a pixel centre of the row, among the columns, lies within all three edges.
static bool rowHasCentre(double y, double firstX, double lastX, const EdgeBound (&edges)[3])
{
    double low = firstX, high = lastX;
    for (const EdgeBound& e : edges) {
        const double bound = e.base + e.slope * y;
        if (e.kind == EdgeBound::LOW)
            low = std::max(low, bound);
        else if (e.kind == EdgeBound::HIGH)
            high = std::min(high, bound);
        else if (bound < 0)
            return false;
    }
    return std::ceil(low - PIXEL_CENTRE) <= std::floor(high - PIXEL_CENTRE);
}

bool mayCoverPixel(const WindowPoint& a, const WindowPoint& b, const WindowPoint& c)
{
    if (a.side == Side::BEHIND && b.side == Side::BEHIND && c.side == Side::BEHIND)
        return false;
    if (a.side != Side::FRONT || b.side != Side::FRONT || c.side != Side::FRONT)
        return true;
    const double minX = std::min({a.x, b.x, c.x}), maxX = std::max({a.x, b.x, c.x});
    const double firstX = minX - COVER_MARGIN, lastX = maxX + COVER_MARGIN;
    const double firstY = std::min({a.y, b.y, c.y}) - COVER_MARGIN, lastY = std::max({a.y, b.y, c.y}) + COVER_MARGIN;
    const double firstRow = std::ceil(firstY - PIXEL_CENTRE), lastRow = std::floor(lastY - PIXEL_CENTRE);
    if (!centreBetween(minX, maxX) || firstRow > lastRow)
        return false;
    if (lastRow - firstRow >= MAX_TESTED_ROWS)
        return true;
    const double area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    const double sign = area < 0 ? -1 : 1;
    const EdgeBound edges[3] = {edgeBound(a, b, sign), edgeBound(b, c, sign), edgeBound(c, a, sign)};
    for (double row = firstRow; row <= lastRow; ++row)
        if (rowHasCentre(row + PIXEL_CENTRE, firstX, lastX, edges))
            return true;
    return false;
}
