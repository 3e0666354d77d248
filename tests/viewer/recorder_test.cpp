// The recording stand-in itself: exact argument comparison and a diff that
// points at the first differing call.
#include <gtest/gtest.h>

#include "callmatch.h"

using glrec::call;
using glrec::Call;

TEST(Recorder, ComparesFloatsBitForBitAndKeepsTheirTypes)
{
    EXPECT_EQ(call("glVertex3f", 0.1f, 0.0f, 1.0f), call("glVertex3f", 0.1f, 0.0f, 1.0f));
    // 0.0f == -0.0f holds in C++, so only a comparison of the bits tells these two calls apart.
    EXPECT_FALSE(call("glVertex3f", 0.1f, 0.0f, 1.0f) == call("glVertex3f", 0.1f, -0.0f, 1.0f));
    // double(0.1f) is about 0.1000000015, so a value that passed through float differs from the
    // double 0.1.
    EXPECT_FALSE(call("glColor3d", 0.1, 0.0, 1.0) == call("glColor3d", double(0.1f), 0.0, 1.0));
    // Both values are exactly 2; the argument's type alone makes the calls differ.
    EXPECT_FALSE(call("glTranslatef", 2.0f) == call("glTranslatef", 2.0));
    EXPECT_EQ(format(call("glTranslatef", 0.1f, 2.0, 3)), "glTranslatef(0.1f, 2.0, 3)");
}

TEST(Recorder, FailuresPrintCallsNotBytes)
{
    EXPECT_EQ(testing::PrintToString(call("glutSolidSphere", 4.0, 50, 50)), "glutSolidSphere(4.0, 50, 50)");
    // A vector goes through gtest's container printer, which adds the braces and prints each
    // element as a call.
    EXPECT_EQ(testing::PrintToString(std::vector<Call>{call("glEnd")}), "{ glEnd() }");
}

TEST(Recorder, DiffShowsTheDifferingMiddleWithIndices)
{
    const std::vector<Call> expected = {call("glBegin", glrec::E{GL_POLYGON}), call("glVertex2d", 1.0, 2.0),
                                        call("glVertex2d", 3.0, 4.0), call("glEnd")};
    std::vector<Call> recorded = expected;
    recorded[2] = call("glVertex2d", 3.0, 4.5);
    // The recording is now one call longer: #2 differs, glFlush is #3, and the glEnd both lists
    // share moves from #3 to #4.
    recorded.insert(recorded.begin() + 3, call("glFlush"));

    const auto result = glrec::sameCalls(expected, recorded);
    ASSERT_FALSE(result);
    const std::string text = result.message();
    EXPECT_NE(text.find("first difference at #2"), std::string::npos) << text;
    // A minus marks an expected call and a plus a recorded one.
    EXPECT_NE(text.find("- #2  glVertex2d(3.0, 4.0)"), std::string::npos) << text;
    EXPECT_NE(text.find("+ #2  glVertex2d(3.0, 4.5)"), std::string::npos) << text;
    EXPECT_NE(text.find("+ #3  glFlush()"), std::string::npos) << text;
    EXPECT_TRUE(glrec::sameCalls(expected, expected));
}
