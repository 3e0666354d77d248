// The program-wide random integers: the ISO C sample generator.
#include "viewer/random.h"

constexpr unsigned int RANDOM_MULTIPLIER = 1103515245u;  // sample LCG multiplier
constexpr unsigned int RANDOM_INCREMENT = 12345u;        // sample LCG increment

unsigned int randomState = 1;

// Step the 32-bit state and return its bits 16 to 30.
int randomInt()
{
    randomState = randomState * RANDOM_MULTIPLIER + RANDOM_INCREMENT;
    return static_cast<int>((randomState / 65536u) % 32768u);
}
