// ringspin: banded rings and discs spinning about the vertical axis, on the
// shared viewer core.
#include "ringspin/scene.h"
#include "viewer/shell.h"

int main(int argc, char** argv)
{
    return runViewer(argc, argv, ringspin::PROGRAM);
}
