// The calls of one frame and runs of quiet ticks, for the unit tests of each
// program.
#pragma once

#include <vector>

#include "glrecorder.h"

// Draw one frame with the display callback and return exactly its calls.
inline std::vector<glrec::Call> frameOf(void (*display)())
{
    glrec::calls.clear();
    display();
    return glrec::take();
}

// Run ticks with the recorder off, for runs of thousands.
inline void ticksQuietly(int ticks, void (*tick)())
{
    glrec::recording = false;
    for (int t = 0; t < ticks; ++t)
        tick();
    glrec::recording = true;
}
