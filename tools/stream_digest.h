// The digest of every GL, GLU and GLUT call a program makes, with its exact
// arguments, from start-up through ticks and frames in every camera axis with
// the scene moving and stopped. Two builds whose digests agree hand the GL the
// very same values.
#pragma once

#include <cstdint>

#include "viewer/program.h"

struct StreamDigest {
    long calls;            // calls made in all
    std::uint64_t digest;  // FNV-1a of their names and arguments
};

// Run the program on the recording stand-in from its start-up, as a fresh
// process would (the program's own state must be as at load), and digest
// its calls.
StreamDigest digestStream(const ViewerProgram& program);
