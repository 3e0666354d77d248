// A colour as the programs hand it to glColor3f, for the tests of their
// scenes.
#pragma once

#include "glrecorder.h"

struct Colour {
    float red, green, blue;  // 0 to 1
};

inline glrec::Call colourCall(Colour c) { return glrec::call("glColor3f", c.red, c.green, c.blue); }
