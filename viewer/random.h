// The program-wide random integers: the ISO C sample generator, never seeded,
// so every run and every platform builds the same scene.
#pragma once

constexpr int RANDOM_MAX = 32767;  // largest integer randomInt returns

extern unsigned int randomState;  // generator state; 1 at program start

// Next integer from 0 to RANDOM_MAX.
int randomInt();
