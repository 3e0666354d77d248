// How the three programs are shown to people: in words, in pictures and in a
// desktop's menu. Each still picture waits until
// the camera has left the edge-on view it starts in; ringspin's camera is slow,
// so it waits longer and its moving picture is sped up by the "faster" key.
// Each icon's square holds the sun and the nearest bodies and leaves out most
// of the empty sky.
#include "viewer/showcase.h"

const ProgramShowcase ORRERY_SHOWCASE = {
    .description = "an orange sun, a blue and a red planet, a belt of 100 small bodies, a cloud of 1000 tiny "
                   "moons circling the blue planet, a large planet orbiting in a perpendicular plane, and 50 "
                   "background stars, all shaded by one directional light",
    .viewHint = nullptr,
    .seconds = 3,
    .fasterPresses = 0,
    .iconCrop = {.width = 300, .height = 300, .x = 100, .y = 195},
    .desktop = {.name = "Orrery", .genericName = "Solar system viewer", .categories = "Education;Astronomy;",
                .keywords = "solar system;planets;orbit;3D;OpenGL;"},
};

const ProgramShowcase FLATORBITS_SHOWCASE = {
    .description = "a red sun, four planets on circular orbits, and a field of 1000 stars that twinkle "
                   "because every frame draws them with new random sizes",
    .viewHint = nullptr,
    .seconds = 3,
    .fasterPresses = 0,
    .iconCrop = {.width = 280, .height = 280, .x = 240, .y = 180},
    .desktop = {.name = "Flat Orbits", .genericName = "Solar system viewer", .categories = "Education;Astronomy;",
                .keywords = "solar system;planets;orbit;stars;OpenGL;"},
};

const ProgramShowcase RINGSPIN_SHOWCASE = {
    .description = "five concentric rings, each in ten colour bands and stacked at different heights, and six "
                   "filled discs, one above the centre and one riding each ring; while the spin is on, every "
                   "ring and disc turns about the vertical axis at its own rate",
    .viewHint = "the camera starts level with the rings, seeing them edge-on, and circles them slowly",
    .seconds = 8,
    .fasterPresses = 12,
    .iconCrop = {.width = 200, .height = 200, .x = 100, .y = 50},
    .desktop = {.name = "Ring Spin", .genericName = "Spinning rings", .categories = "Graphics;3DGraphics;",
                .keywords = "rings;discs;spin;3D;OpenGL;"},
};
