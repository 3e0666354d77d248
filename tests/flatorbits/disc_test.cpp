// drawDisc on its own: the colour its size selects, the 721-vertex outline
// with its compass points, and whole discs call for call.
#include <cmath>

#include "flatorbits_fixture.h"

using glrec::call;
using glrec::Call;

using DiscTest = FlatorbitsTest;

// The colour is the second call of the disc, inside glBegin and before the
// first vertex; only exact sizes pick a planet's or the sun's colour, any
// size below 1 is white, and every other size sets no colour at all.
TEST_F(DiscTest, SizeSelectsTheColourInsideBeginAndEnd)
{
    const struct {
        float size;
        std::optional<Colour> colour;
    } cases[] = {
        {11, RED},
        {2.5f, ORANGE},
        {8, SKY_BLUE},
        {7, GREEN},
        {4, PINK},
        {0, WHITE},
        {0.5f, WHITE},
        {float(32766 / 32767.0), WHITE},  // the largest star size below 1
        {-3, WHITE},                      // below 1 as well
        {1, std::nullopt},                // a star whose random integer was 32767
        {1.5f, std::nullopt},
        {std::nextafter(11.0f, 12.0f), std::nullopt},
        {std::nextafter(2.5f, 0.0f), std::nullopt},
        {std::nextafter(4.0f, 5.0f), std::nullopt},
        {12, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "size " << c.size);
        glrec::calls.clear();
        drawDisc(0, 0, 0, c.size);
        const std::vector<Call> disc = glrec::take();
        ASSERT_EQ(disc.size(), size_t(DISC_VERTICES + (c.colour ? 3 : 2)));
        EXPECT_EQ(disc.front(), call("glBegin", glrec::E{GL_POLYGON}));
        EXPECT_EQ(disc.back(), call("glEnd"));
        if (c.colour)
            EXPECT_EQ(disc[1], colourCall(*c.colour));
        else
            EXPECT_STREQ(disc[1].name, "glVertex2d");
        EXPECT_EQ(glrec::count(disc, "glColor3f"), c.colour ? 1 : 0);
        EXPECT_EQ(glrec::count(disc, "glVertex2d"), DISC_VERTICES);
    }
}

// A size-1 disc takes whatever colour the disc before it left.
TEST_F(DiscTest, SizeOneKeepsTheColourBeforeIt)
{
    drawDisc(5, 5, 0, 0.25f);
    drawDisc(6, 6, 0, 1);
    drawDisc(0, 0, 0, 11);
    drawDisc(7, 7, 0, 1);
    const std::vector<Call> stream = glrec::take();
    EXPECT_CALLS((std::vector<Call>{call("glColor3f", 1.0f, 1.0f, 1.0f), call("glColor3f", 1.0f, 0.0f, 0.0f)}),
                 glrec::only(stream, {"glColor3f"}));
    EXPECT_CALLS(expectedDisc(7, 7, 1, std::nullopt), discCalls(stream, discSpans(stream).back()));
}

// The outline starts at the bottom, passes left, top and right and ends at
// the bottom again, stepping by 3.14159 / 360 (the double literal, not
// PI_SINGLE). Expected values: 8 sin and 8 cos of the angle worked out to 50
// digits and rounded to single precision, exact to the last bit.
TEST_F(DiscTest, OutlinePassesTheCompassPoints)
{
    drawDisc(0, 0, 0, 8);
    const std::vector<Call> vertices = glrec::only(glrec::take(), {"glVertex2d"});
    ASSERT_EQ(vertices.size(), size_t(DISC_VERTICES));
    const struct {
        int i;
        float x, y;
    } points[] = {
        {-360, -0x1.6428a6p-16f, -8},  // bottom, just left of centre: sin(-3.14159) * 8, -2.1228718e-5
        {-180, -8, 0x1.6428a6p-17f},   // left
        {-90, -0x1.6a09d6p+2f, 0x1.6a09f6p+2f},  // -5.6568503, 5.6568580
        {0, 0, 8},                     // top
        {90, 0x1.6a09d6p+2f, 0x1.6a09f6p+2f},
        {180, 8, 0x1.6428a6p-17f},     // right
        {360, 0x1.6428a6p-16f, -8},    // bottom again, just right of centre
    };
    for (const auto& p : points) {
        SCOPED_TRACE(testing::Message() << "vertex i = " << p.i);
        EXPECT_EQ(vertices[size_t(p.i + 360)], call("glVertex2d", double(p.x), double(p.y)));
    }
}

// Each coordinate is rounded to single precision before glVertex2d widens it
// again, so a tiny offset on a large centre vanishes; the unused third
// argument changes nothing.
TEST_F(DiscTest, CoordinatesAreRoundedToSinglePrecision)
{
    drawDisc(-262, 58, 0, 0.5f);
    const std::vector<Call> disc = glrec::take();
    drawDisc(-262, 58, 123, 0.5f);
    EXPECT_CALLS(disc, glrec::take()) << "z is not read";

    const std::vector<Call> vertices = glrec::only(disc, {"glVertex2d"});
    EXPECT_EQ(vertices[360], call("glVertex2d", -262.0, 58.5));  // top
    EXPECT_EQ(vertices[540], call("glVertex2d", -261.5, 58.0));  // right: 58 + 6.6e-7 rounds to 58
    for (const Call& v : vertices) {
        ASSERT_EQ(v.args[0].number, double(float(v.args[0].number)));
        ASSERT_EQ(v.args[1].number, double(float(v.args[1].number)));
    }
}

// Whole discs, call for call: a star of the opening field and planet 2 at
// its start position.
TEST_F(DiscTest, WholeDiscsCallForCall)
{
    const struct {
        float x, y, size;
        std::optional<Colour> colour;
    } discs[] = {
        {-262, 58, float(16838 / 32767.0), WHITE},
        {76.6044769f, 64.2787170f, 8, SKY_BLUE},
        {213, -185, 1, std::nullopt},
        {0, 0, 11, RED},
    };
    for (const auto& d : discs) {
        SCOPED_TRACE(testing::Message() << "disc at (" << d.x << ", " << d.y << ") size " << d.size);
        glrec::calls.clear();
        drawDisc(d.x, d.y, 0, d.size);
        EXPECT_CALLS(expectedDisc(d.x, d.y, d.size, d.colour), glrec::take());
    }
}
