// What each program's benchmark file supplies to the shared benchmark runner:
// the program's start-up values, its scene procedures and its floors.
#pragma once

#include "viewer/profile.h"
#include "viewer/shell.h"

struct BenchedProgram {
    const char* name;                // prefix of the program's benchmark names
    const ProgramProfile* profile;   // handed to runViewer at start-up
    SceneProcedures scene;           // display and tickAll are measured
    void (*floorDisplay)();          // display's calls with nothing computed
    void (*floorTick)();             // tickAll's calls with nothing computed
};

// Defined by the program's benchmark file; one program per benchmark binary,
// since the three programs' scene procedures share their names.
extern const BenchedProgram BENCHED_PROGRAM;
