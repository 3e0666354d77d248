// The whole-stream digest: the program started on the recording stand-in,
// then a few ticks and frames in each axis with the scene moving and with it
// stopped, every call folded into an FNV-1a digest as it is recorded.
#include "tools/stream_digest.h"

#include <GL/glut.h>

#include <cstring>

#include "glrecorder.h"
#include "tools/command_line.h"
#include "viewer/camera.h"
#include "viewer/random.h"
#include "viewer/shell.h"

namespace {

constexpr int ROUNDS_PER_PHASE = 5;  // ticks and frames recorded in each phase
constexpr std::uint64_t FNV_OFFSET = 14695981039346656037ull;  // FNV-1a 64-bit start value
constexpr std::uint64_t FNV_PRIME = 1099511628211ull;          // FNV-1a 64-bit multiplier

StreamDigest result;

void fold(const void* bytes, std::size_t size)
{
    const auto* p = static_cast<const unsigned char*>(bytes);
    for (std::size_t i = 0; i < size; ++i)
        result.digest = (result.digest ^ p[i]) * FNV_PRIME;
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
        ++result.calls;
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

StreamDigest digestStream(const ViewerProgram& program)
{
    // The viewer core as at process start.
    glrec::reset();
    camera = OrbitCamera{};
    sceneMotion = 0;
    randomState = 1;
    result = {0, FNV_OFFSET};

    CommandLine line({"digest"});
    runViewer(line.argc(), line.argv(), program);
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
    return result;
}
