// orrery's benchmarks: one display and one full tick against their floors.
#include "bench/bench.h"
#include "bench/floors.h"
#include "orrery/bodies.h"

const BenchedProgram BENCHED_PROGRAM = {
    "orrery", &ORRERY_PROFILE, {initScene, display, tickAll, tickCamera},
    orreryFloorDisplay, orreryFloorTick};
