// flatorbits' set-up and frame: the star field from the random integers, the
// projection, and one display's calls: order, counts, colours, the planets'
// positions and every star's size.
#include <algorithm>
#include <cmath>

#include "flatorbits_fixture.h"

using glrec::B;
using glrec::call;
using glrec::Call;
using glrec::E;

// The first integers of the ISO C sample generator from state 1.
constexpr int FIRST_RANDOM[] = {16838, 5758, 10113, 17515, 31051, 5627, 23010, 7419};

class SceneTest : public FlatorbitsTest {
protected:
    // Set up as main does, then forget the set-up's calls.
    void setUpScene()
    {
        initScene();
        glrec::calls.clear();
    }
};

// Black clear colour, no drawing, and the projection left selected.
TEST_F(SceneTest, SetUpLoadsClearColourAndProjection)
{
    initScene();
    EXPECT_CALLS((std::vector<Call>{
                     call("glClearColor", 0.0f, 0.0f, 0.0f, 0.0f),
                     call("glMatrixMode", E{GL_PROJECTION}),
                     call("glLoadIdentity"),
                     call("gluPerspective", 90.0, 1.0, 0.1, 400.0),
                 }),
                 glrec::calls);
}

// Integers go to x, y, x, y ...: star 0 gets the process's first two.
// (r mod 600) - 300 by hand: 16838 -> -262, 5758 -> 58, 10113 -> 213 ...
TEST_F(SceneTest, StarFieldTakesTwoThousandIntegersXThenY)
{
    initScene();
    ASSERT_EQ(starX.size(), size_t(STARS));
    ASSERT_EQ(starY.size(), size_t(STARS));
    const double firstX[] = {-262, 213, 151, -90};
    const double firstY[] = {58, -185, -73, -81};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(starX[size_t(i)], firstX[i]) << "star " << i;
        EXPECT_EQ(starY[size_t(i)], firstY[i]) << "star " << i;
    }
    for (const std::vector<double>* axis : {&starX, &starY}) {
        for (double v : *axis) {
            EXPECT_EQ(v, std::floor(v));
            EXPECT_GE(v, -300);
            EXPECT_LE(v, 299);
        }
    }
    // The field fills the whole square, not a part of it.
    EXPECT_LE(*std::min_element(starX.begin(), starX.end()), -295);
    EXPECT_GE(*std::max_element(starX.begin(), starX.end()), 295);
    EXPECT_LE(*std::min_element(starY.begin(), starY.end()), -295);
    EXPECT_GE(*std::max_element(starY.begin(), starY.end()), 295);
    EXPECT_EQ(randomState, stateAfter(1, 2 * STARS));
}

// One frame: clear and camera first, 1005 contiguous discs of 721 vertices,
// then flush and swap; the four planets and the sun in their colours, drawn
// after all the stars.
TEST_F(SceneTest, FrameIsStarsThenPlanetsThenSun)
{
    setUpScene();
    const unsigned int before = randomState;
    const std::vector<Call> f = frame();
    EXPECT_EQ(randomState, stateAfter(before, STARS)) << "exactly one integer per star";

    EXPECT_TRUE(glrec::callsAt(f, 0, {
                                         call("glClear", B{GL_COLOR_BUFFER_BIT}),
                                         call("glMatrixMode", E{GL_MODELVIEW}),
                                         call("glLoadIdentity"),
                                         call("gluLookAt", 0.0, 0.0, 120.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0),
                                     }));
    EXPECT_TRUE(glrec::callsAt(f, f.size() - 2, {call("glFlush"), call("glutSwapBuffers")}));

    const auto spans = discSpans(f);
    ASSERT_EQ(spans.size(), size_t(DISCS));
    EXPECT_EQ(spans.front().first, size_t(FRAME_HEAD));
    for (size_t k = 1; k < spans.size(); ++k)
        ASSERT_EQ(spans[k].first, spans[k - 1].second + 1) << "nothing between discs " << k - 1 << " and " << k;
    EXPECT_EQ(glrec::count(f, "glVertex2d"), DISCS * DISC_VERTICES);
    EXPECT_EQ(glrec::count(f, "glBegin"), DISCS);
    EXPECT_EQ(f.size(), size_t(FULL_FRAME_CALLS)) << "no star of this frame has size 1";

    const Colour bodyColours[] = {ORANGE, SKY_BLUE, GREEN, PINK, RED};
    for (int k = 0; k < PLANET_COUNT + 1; ++k) {
        const Colour& c = bodyColours[k];
        EXPECT_EQ(f[spans[size_t(STARS + k)].first + 1], colourCall(c)) << "body " << k;
    }
    EXPECT_CALLS(expectedDisc(0, 0, 11, RED), discCalls(f, spans.back())) << "the sun, last";
}

// Every star drawn at its place with size r / 32767 from the frame's own
// integers, in star order.
TEST_F(SceneTest, EveryStarTakesItsOwnFreshSize)
{
    setUpScene();
    const unsigned int before = randomState;
    const std::vector<Call> f = frame();
    const auto spans = discSpans(f);
    ASSERT_EQ(spans.size(), size_t(DISCS));

    randomState = before;
    for (int i = 0; i < STARS; ++i) {
        const float size = float(randomInt() / 32767.0);
        const std::optional<Colour> colour = size < 1 ? std::optional<Colour>(WHITE) : std::nullopt;
        ASSERT_TRUE(glrec::callsAt(f, spans[size_t(i)].first,
                                   expectedDisc(float(starX[size_t(i)]), float(starY[size_t(i)]), size, colour)))
            << "star " << i;
    }
}

// Before any tick the planets stand at their start angles, turned into
// radians with PI_SINGLE (true pi would move each by many units in the last
// place). Expected centres: cos and sin of that angle worked out to 50 digits,
// times the orbit radius, rounded to single precision; the top vertex holds
// the centre's x exactly.
TEST_F(SceneTest, PlanetsStartAtTheirAngles)
{
    setUpScene();
    const std::vector<Call> f = frame();
    const auto spans = discSpans(f);
    ASSERT_EQ(spans.size(), size_t(DISCS));
    const struct {
        float x, y;  // -25.980768, -14.999989; 76.604477, 64.278717; 32.139408, -38.302200; -23.941475, 65.778458
        float size;
        Colour colour;
    } starts[] = {
        {-0x1.9fb13ap+4f, -0x1.dfffe8p+3f, 2.5f, ORANGE},
        {0x1.326afcp+6f, 0x1.011d68p+6f, 8, SKY_BLUE},
        {0x1.011d82p+5f, -0x1.326ae8p+5f, 7, GREEN},
        {-0x1.7f1048p+4f, 0x1.071d24p+6f, 4, PINK},
    };
    for (int k = 0; k < PLANET_COUNT; ++k) {
        SCOPED_TRACE(testing::Message() << "planet " << k + 1);
        const std::vector<Call> disc = discCalls(f, spans[size_t(STARS + k)]);
        EXPECT_EQ(disc[2 + 360].args[0].number, double(starts[k].x)) << "the top vertex";
        EXPECT_CALLS(expectedDisc(starts[k].x, starts[k].y, starts[k].size, starts[k].colour), disc);
    }
}

// A star whose integer is 32767 has size exactly 1 and sets no colour: in
// mid-frame it is white like the star before it; star 0 of a later frame
// is red from the previous frame's sun. An integer of 0 makes a white dot
// whose 721 vertices all sit on the centre.
TEST_F(SceneTest, SizeOneAndSizeZeroStars)
{
    setUpScene();
    const struct {
        int star, integer;
        std::optional<Colour> colour;  // set by the star itself
        Colour inEffect;               // the colour the star is drawn in
    } cases[] = {
        {7, 32767, std::nullopt, WHITE},  // first: star 0 below needs a frame before it
        {0, 32767, std::nullopt, RED},
        {3, 0, WHITE, WHITE},
    };
    std::optional<Call> previousColour;  // last colour set by the frame before
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "star " << c.star << " integer " << c.integer);
        const unsigned int state = stateGiving(c.star, c.integer);
        if (c.star > 0) {
            randomState = state;
            for (int k = 0; k < c.star; ++k)
                ASSERT_LT(randomInt(), 32767) << "the stars before it are white";
        }
        glrec::calls.clear();
        randomState = state;
        display();
        const std::vector<Call> f = glrec::take();
        const auto spans = discSpans(f);
        ASSERT_EQ(spans.size(), size_t(DISCS));

        const size_t star = size_t(c.star);
        const std::vector<Call> disc = discCalls(f, spans[star]);
        const float x = float(starX[star]), y = float(starY[star]);
        EXPECT_CALLS(expectedDisc(x, y, float(c.integer / 32767.0), c.colour), disc);
        if (c.integer == 0) {
            for (const Call& v : glrec::only(disc, {"glVertex2d"}))
                ASSERT_EQ(v, call("glVertex2d", double(x), double(y)));
        }

        // The colour in effect: the last one set before this star's vertices,
        // in this frame or, failing that, in the frame before.
        const std::vector<Call> upToStar(f.begin(), f.begin() + std::ptrdiff_t(spans[star].second));
        std::vector<Call> colours = glrec::only(upToStar, {"glColor3f"});
        if (colours.empty() && previousColour)
            colours.push_back(*previousColour);
        ASSERT_FALSE(colours.empty());
        EXPECT_EQ(colours.back(), colourCall(c.inEffect));
        previousColour = glrec::only(f, {"glColor3f"}).back();
        EXPECT_EQ(f.size(), size_t(FULL_FRAME_CALLS - (c.integer == 32767 ? 1 : 0)));
    }
}

// A redisplay without a tick (exposure, resizing) takes 1000 new sizes but
// moves neither the planets nor the sun.
TEST_F(SceneTest, ExtraRedisplayTwinklesButMovesNothing)
{
    setUpScene();
    std::vector<Call> first = frame();
    const auto spans = discSpans(first);
    ASSERT_EQ(spans.size(), size_t(DISCS));
    const std::vector<Call> bodies(first.begin() + std::ptrdiff_t(spans[STARS].first), first.end());
    const std::vector<Call> firstStars(first.begin(), first.begin() + std::ptrdiff_t(spans[20].first));
    first = {};

    const unsigned int before = randomState;
    const std::vector<Call> second = frame();
    EXPECT_EQ(randomState, stateAfter(before, STARS));
    const auto secondSpans = discSpans(second);
    const auto firstStarSpans = discSpans(firstStars);
    ASSERT_EQ(secondSpans.size(), size_t(DISCS));
    const size_t secondBodies = secondSpans[STARS].first;
    EXPECT_CALLS(bodies, std::vector<Call>(second.begin() + std::ptrdiff_t(secondBodies), second.end()));
    int changed = 0;
    for (int i = 0; i < 20; ++i) {
        const size_t k = size_t(i);
        changed += discCalls(firstStars, firstStarSpans[k]) == discCalls(second, secondSpans[k]) ? 0 : 1;
    }
    EXPECT_EQ(changed, 20) << "each of the first 20 stars has a new size";
}
