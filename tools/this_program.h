// The one program a binary is built for (a benchmark, a stream digest, a
// program's allocation test): VIEWER_PROGRAM names it, its folder and its
// namespace, and its folder supplies the record and the benchmark floor.
#pragma once

#include "viewer/program.h"

#ifndef VIEWER_PROGRAM
#error "VIEWER_PROGRAM must name the program this binary is built for"
#endif

namespace VIEWER_PROGRAM {
extern const ViewerProgram PROGRAM;  // the program's record (program.cpp)
void floorDisplay();                 // display's calls with nothing computed (floor.cpp)
void floorTick();                    // tickAll's calls with nothing computed (floor.cpp)
}  // namespace VIEWER_PROGRAM

inline const ViewerProgram& THIS_PROGRAM = VIEWER_PROGRAM::PROGRAM;
