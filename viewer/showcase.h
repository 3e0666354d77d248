// How each program is shown in pictures: the still and moving pictures of
// scripts/screenshots and the icons of scripts/icons. Only the facts tool
// reads these; the programs never do.
#pragma once

// A rectangle of a program's still picture, pixels.
struct PictureRect {
    int width, height;  // pixels
    int x, y;           // top-left corner, pixels
};

struct ProgramShowcase {
    double seconds;        // the program runs this long before its still picture, seconds
    int fasterPresses;     // presses of the "faster" key before the moving picture
    PictureRect iconCrop;  // the part of the still picture the icons show
};

extern const ProgramShowcase ORRERY_SHOWCASE;
extern const ProgramShowcase FLATORBITS_SHOWCASE;
extern const ProgramShowcase RINGSPIN_SHOWCASE;
