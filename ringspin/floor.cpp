// ringspin's benchmark floor: the GL, GLU and GLUT calls of one frame and one
// tick (spin on), in the same order and number, with constant arguments and
// nothing computed. What a real frame costs above it is ringspin's own work.
#include <GL/gl.h>
#include <GL/glu.h>
#include <GL/glut.h>

namespace ringspin {

namespace {

constexpr int RINGS = 5;
constexpr int DISCS = 6;
constexpr int VERTICES = 360;  // per ring and per disc

}  // namespace

// 5 rings of 360 coloured vertices and 6 discs of 360 vertices.
void floorDisplay()
{
    glClear(GL_COLOR_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0);
    for (int r = 0; r < RINGS; ++r) {
        glBegin(GL_LINE_LOOP);
        for (int i = 0; i < VERTICES; ++i) {
            glColor3f(1.0f, 1.0f, 1.0f);
            glVertex3f(0.0f, 0.0f, 0.0f);
        }
        glEnd();
    }
    for (int d = 0; d < DISCS; ++d) {
        glColor3f(1.0f, 1.0f, 1.0f);
        glBegin(GL_TRIANGLE_FAN);
        for (int i = 0; i < VERTICES; ++i)
            glVertex3f(0.0f, 0.0f, 0.0f);
        glEnd();
    }
    glFlush();
    glutSwapBuffers();
}

// The tick: one redisplay request.
void floorTick()
{
    glutPostRedisplay();
}

}  // namespace ringspin
