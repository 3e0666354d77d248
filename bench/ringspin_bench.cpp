// ringspin's benchmarks: one display and one tick (spin on) against their floors.
#include "bench/bench.h"
#include "bench/floors.h"
#include "ringspin/scene.h"

const BenchedProgram BENCHED_PROGRAM = {
    "ringspin", &RINGSPIN_PROFILE, {initScene, display, tickAll, nullptr},
    ringspinFloorDisplay, ringspinFloorTick};
