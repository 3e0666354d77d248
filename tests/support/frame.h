// The calls of one frame, for the unit tests of each program: every program
// names its display callback `display`, and each program's test binary links
// only its own.
#pragma once

#include <vector>

#include "glrecorder.h"

void display();

// Draw one frame and return exactly its calls.
inline std::vector<glrec::Call> frame()
{
    glrec::calls.clear();
    display();
    return glrec::take();
}
