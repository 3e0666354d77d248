// Every program of the list (programs.txt) with its record and its rows of
// the core's tables, for the viewer core's tests: a program added to the list
// is in every table, or its tests fail to build for want of its cases.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "program_cases.h"
#include "viewer/program.h"
#include "viewer_programs.h"

struct ListedProgram {
    const char* name;              // as in programs.txt
    const ViewerProgram* program;  // its record (NAME/program.cpp)
    const ProgramCases* cases;     // its rows (tests/NAME/cases.cpp)
};

#define DECLARE_PROGRAM(name)                                                                                  \
    namespace name {                                                                                           \
    extern const ViewerProgram PROGRAM;                                                                        \
    extern const ProgramCases CASES;                                                                           \
    }
VIEWER_PROGRAM_LIST(DECLARE_PROGRAM)
#undef DECLARE_PROGRAM

#define LISTED_PROGRAM(name) ListedProgram{#name, &name::PROGRAM, &name::CASES},
inline const std::vector<ListedProgram> LISTED_PROGRAMS = {VIEWER_PROGRAM_LIST(LISTED_PROGRAM)};
#undef LISTED_PROGRAM

// A parameterised test's name for a program: its own.
inline std::string programName(const testing::TestParamInfo<ListedProgram>& info) { return info.param.name; }
// How GoogleTest prints a program in a failure and a test's name: by its name.
inline void PrintTo(const ListedProgram& listed, std::ostream* out) { *out << listed.name; }
