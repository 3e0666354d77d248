// flatorbits' benchmarks: one display and one full tick against their floors.
#include "bench/bench.h"
#include "bench/floors.h"
#include "flatorbits/scene.h"

const BenchedProgram BENCHED_PROGRAM = {
    "flatorbits", &FLATORBITS_PROFILE, {initScene, display, tickAll, tickCamera},
    flatorbitsFloorDisplay, flatorbitsFloorTick};
