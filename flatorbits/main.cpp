// flatorbits: a planar solar system of filled discs with a twinkling star
// field, on the shared viewer core.
#include "flatorbits/scene.h"
#include "viewer/shell.h"

int main(int argc, char** argv)
{
    return runViewer(argc, argv, flatorbits::PROGRAM);
}
