// How the three programs are shown in pictures. Each still picture waits until
// the camera has left the edge-on view it starts in; ringspin's camera is slow,
// so it waits longer and its moving picture is sped up by the "faster" key.
// Each icon's square holds the sun and the nearest bodies and leaves out most
// of the empty sky.
#include "viewer/showcase.h"

const ProgramShowcase ORRERY_SHOWCASE = {
    .seconds = 3,
    .fasterPresses = 0,
    .iconCrop = {.width = 300, .height = 300, .x = 100, .y = 195},
};

const ProgramShowcase FLATORBITS_SHOWCASE = {
    .seconds = 3,
    .fasterPresses = 0,
    .iconCrop = {.width = 280, .height = 280, .x = 240, .y = 180},
};

const ProgramShowcase RINGSPIN_SHOWCASE = {
    .seconds = 8,
    .fasterPresses = 12,
    .iconCrop = {.width = 200, .height = 200, .x = 100, .y = 50},
};
