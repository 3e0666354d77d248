// How each program is shown to people: in words (the manual pages, the
// READMEs and the web pages) and in pictures (the still and moving pictures
// of scripts/screenshots and the icons of scripts/icons). Only the facts tool
// reads these; the programs never do.
#pragma once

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

struct ProgramShowcase {
    const char* description;  // what the scene holds, after its summary: a clause, no final stop
    const char* viewHint;     // how the camera starts, where a visitor needs telling; or nullptr
    double seconds;        // the program runs this long before its still picture, seconds
    int fasterPresses;     // presses of the "faster" key before the moving picture
    PictureRect iconCrop;  // the part of the still picture the icons show
    DesktopListing desktop;
};

extern const ProgramShowcase ORRERY_SHOWCASE;
extern const ProgramShowcase FLATORBITS_SHOWCASE;
extern const ProgramShowcase RINGSPIN_SHOWCASE;
