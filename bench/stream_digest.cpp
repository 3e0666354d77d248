// Prints a digest of every GL, GLU and GLUT call a program makes, with its
// exact arguments, from start-up through ticks and frames in every camera
// axis with the scene moving and stopped. Two builds whose digests agree
// hand the GL the very same values: run it before and after a change that
// must not alter what is drawn.
#include <GL/glut.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "bench/bench.h"
#include "glrecorder.h"

namespace {

constexpr int ROUNDS_PER_PHASE = 5;  // ticks and frames recorded in each phase
constexpr std::uint64_t FNV_OFFSET = 14695981039346656037ull;  // FNV-1a 64-bit start value
constexpr std::uint64_t FNV_PRIME = 1099511628211ull;          // FNV-1a 64-bit multiplier

std::uint64_t digest = FNV_OFFSET;
long callCount = 0;

void fold(const void* bytes, std::size_t size)
{
    const auto* p = static_cast<const unsigned char*>(bytes);
    for (std::size_t i = 0; i < size; ++i)
        digest = (digest ^ p[i]) * FNV_PRIME;
}

// Fold the calls recorded so far into the digest and forget them.
void foldCalls()
{
    for (const glrec::Call& call : glrec::take()) {
        fold(call.name, std::strlen(call.name));
        for (const glrec::Arg& arg : call.args) {
            fold(&arg.kind, sizeof arg.kind);
            if (arg.kind != glrec::Arg::Function)  // an address, different in every build
                fold(&arg.number, sizeof arg.number);
            fold(arg.text.data(), arg.text.size());
        }
        ++callCount;
    }
}

// A few ticks and frames as GLUT runs them.
void runRounds()
{
    for (int round = 0; round < ROUNDS_PER_PHASE; ++round) {
        glrec::runIdle();
        foldCalls();
        glrec::runDisplay();
        foldCalls();
    }
}

}  // namespace

int main()
{
    char path[] = "digest";
    char* argv[] = {path, nullptr};
    runViewer(1, argv, *BENCHED_PROGRAM.profile, BENCHED_PROGRAM.scene);
    foldCalls();

    const unsigned char axes[] = {'y', 'x', 'z'};
    for (int button : {GLUT_LEFT_BUTTON, GLUT_RIGHT_BUTTON}) {
        glrec::clickMouse(button, GLUT_DOWN);
        for (unsigned char axis : axes) {
            glrec::pressKey(axis);
            glrec::pressKey('j');  // a faster camera, so that theta wraps sooner
            foldCalls();
            runRounds();
        }
    }
    std::printf("%s: %ld calls, digest %016llx\n", BENCHED_PROGRAM.name, callCount,
                static_cast<unsigned long long>(digest));
    return 0;
}
