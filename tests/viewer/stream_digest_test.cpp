// The whole call stream of every listed program, pinned: its call count and
// digest (tools/stream_digest.h) as its cases hold them, so that a change to
// any value a program hands the GL fails here, by the program's name.
#include "viewer_fixture.h"
#include "tools/stream_digest.h"

using StreamDigestTest = ProgramTest;
FOR_EVERY_PROGRAM(StreamDigestTest);

TEST_P(StreamDigestTest, WholeStreamIsPinned)
{
    const StreamDigest made = digestStream(program());
    EXPECT_EQ(made.calls, cases().digest.calls);
    EXPECT_EQ(made.digest, cases().digest.digest)
        << std::hex << "digest " << made.digest << ", pinned " << cases().digest.digest;
}
