// A program's record, without behaviour: how the viewer core runs it (its
// profile and scene procedures) and how it is shown to people (its
// showcase). Each program defines its own, NAME::PROGRAM, in its folder's
// program.cpp; the shell, its tests, its benchmarks and the facts tool all
// take that one record.
#pragma once

#include "viewer/profile.h"

// The scene procedures a program hands to the shell.
struct SceneProcedures {
    void (*initScene)();   // one-time GL and scene set-up
    void (*display)();     // display callback
    void (*tickAll)();     // idle callback while the scene moves
    void (*tickCamera)();  // idle callback while it stands still (nullptr if none)
};

// A rectangle of a program's still picture, pixels.
struct PictureRect {
    int width, height;  // pixels
    int x, y;           // top-left corner, pixels
};

// How a program is listed in a desktop's menu of applications.
struct DesktopListing {
    const char* name;         // the menu's name for it
    const char* genericName;  // what kind of program it is
    const char* categories;   // freedesktop.org menu categories, each followed by ";"
    const char* keywords;     // search words, each followed by ";"
};

// How a program is shown to people: in words (the manual pages, the READMEs
// and the web pages) and in pictures (the still and moving pictures of
// scripts/screenshots and the icons of scripts/icons). Only the facts tool
// reads it; the programs never do.
struct ProgramShowcase {
    const char* description;  // what the scene holds, after its summary: a clause, no final stop
    const char* viewHint;     // how the camera starts, where a visitor needs telling; or nullptr
    double seconds;        // the program runs this long before its still picture, seconds
    int fasterPresses;     // presses of the "faster" key before the moving picture
    PictureRect iconCrop;  // the part of the still picture the icons show
    DesktopListing desktop;
};

struct ViewerProgram {
    ProgramProfile profile;
    ProgramShowcase showcase;
    SceneProcedures scene;
};
