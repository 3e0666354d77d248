// Prints the digest of every call a program makes (tools/stream_digest.h):
// run it before and after a change that must not alter what is drawn.
#include <cstdio>

#include "tools/this_program.h"
#include "tools/stream_digest.h"

int main()
{
    const StreamDigest d = digestStream(THIS_PROGRAM);
    std::printf("%s: %ld calls, digest %016llx\n", THIS_PROGRAM.profile.name, d.calls,
                static_cast<unsigned long long>(d.digest));
    return 0;
}
