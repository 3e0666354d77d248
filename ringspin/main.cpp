// ringspin: banded rings and discs spinning about the vertical axis, on the
// shared viewer core.
#include "ringspin/scene.h"
#include "viewer/profile.h"
#include "viewer/shell.h"

int main(int argc, char** argv)
{
    return runViewer(argc, argv, RINGSPIN_PROFILE, {initScene, display, tickAll, nullptr});
}
