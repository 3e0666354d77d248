// What a program might start to call that the web layer does not take up:
// turning lighting off, and a normal of its own.
#include <GL/gl.h>

void unlit()
{
    glDisable(GL_LIGHTING);
    glNormal3f(0, 0, 1);
}
