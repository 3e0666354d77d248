// orrery: a lit solar system of solid spheres seen from an orbiting camera,
// on the shared viewer core.
#include "orrery/bodies.h"
#include "viewer/shell.h"

int main(int argc, char** argv)
{
    return runViewer(argc, argv, orrery::PROGRAM);
}
