// flatorbits' benchmark floor: the GL, GLU and GLUT calls of one frame and
// one full tick, in the same order and number, with constant arguments and
// nothing computed. What a real frame costs above it is flatorbits' own work.
#include <GL/gl.h>
#include <GL/glu.h>
#include <GL/glut.h>

namespace flatorbits {

namespace {

constexpr int DISCS = 1005;  // 1000 stars, 4 planets, the sun
constexpr int DISC_VERTICES = 721;

}  // namespace

// 1005 discs of one colour and 721 vertices each.
void floorDisplay()
{
    glClear(GL_COLOR_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0);
    for (int i = 0; i < DISCS; ++i) {
        glBegin(GL_POLYGON);
        glColor3f(1.0f, 1.0f, 1.0f);
        for (int k = 0; k < DISC_VERTICES; ++k)
            glVertex2d(0.0, 0.0);
        glEnd();
    }
    glFlush();
    glutSwapBuffers();
}

// The full tick: two redisplay requests.
void floorTick()
{
    glutPostRedisplay();
    glutPostRedisplay();
}

}  // namespace flatorbits
