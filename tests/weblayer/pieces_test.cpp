// The pieces each mode the programs begin is split into, with the vertex
// whose colour flat shading gives each piece, and which modes are drawn.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "web/layer/pieces.h"

namespace {

using Piece = std::array<int, 4>;  // a, b, c (0 for lines), provoking vertex

struct SplitCase {
    const char* name;
    GLenum mode;
    int vertices;
    GLenum kind;
    std::vector<Piece> pieces;
};

const SplitCase CASES[] = {
    {"loop of four", GL_LINE_LOOP, 4, GL_LINES, {{0, 1, 0, 1}, {1, 2, 0, 2}, {2, 3, 0, 3}, {3, 0, 0, 0}}},
    {"loop of two: there and back", GL_LINE_LOOP, 2, GL_LINES, {{0, 1, 0, 1}, {1, 0, 0, 0}}},
    {"loop of one", GL_LINE_LOOP, 1, GL_LINES, {}},
    {"fan of five", GL_TRIANGLE_FAN, 5, GL_TRIANGLES, {{0, 1, 2, 2}, {0, 2, 3, 3}, {0, 3, 4, 4}}},
    {"fan of two", GL_TRIANGLE_FAN, 2, GL_TRIANGLES, {}},
    {"polygon of five", GL_POLYGON, 5, GL_TRIANGLES, {{0, 1, 2, 0}, {0, 2, 3, 0}, {0, 3, 4, 0}}},
    {"polygon of three", GL_POLYGON, 3, GL_TRIANGLES, {{0, 1, 2, 0}}},
    {"polygon of two", GL_POLYGON, 2, GL_TRIANGLES, {}},
};

TEST(EachPiece, SplitsEachModeIntoItsPieces)
{
    for (const SplitCase& c : CASES) {
        SCOPED_TRACE(c.name);
        std::vector<Piece> seen;
        const GLenum kind = eachPiece(c.mode, c.vertices, [&](int a, int b, int v, int provoking) {
            seen.push_back({a, b, v, provoking});
        });
        EXPECT_EQ(kind, c.kind);
        EXPECT_EQ(seen, c.pieces);
    }
}

TEST(EachPiece, DrawsOnlyTheModesTheProgramsBegin)
{
    for (GLenum mode : {GL_LINE_LOOP, GL_TRIANGLE_FAN, GL_POLYGON})
        EXPECT_TRUE(drawsMode(mode)) << mode;
    for (GLenum mode : {GL_POINTS, GL_LINES, GL_LINE_STRIP, GL_TRIANGLES, GL_TRIANGLE_STRIP, GL_QUADS, GL_QUAD_STRIP})
        EXPECT_FALSE(drawsMode(mode)) << mode;
}

}  // namespace
