// orrery's benchmark floor: the GL, GLU and GLUT calls of one frame and one
// full tick, in the same order and number, with constant arguments and
// nothing computed. What a real frame costs above it is orrery's own work.
#include <GL/gl.h>
#include <GL/glu.h>
#include <GL/glut.h>

namespace orrery {

namespace {

const GLfloat LIGHT_POSITION[4] = {1.0f, 1.0f, 1.0f, 0.0f};  // any four values

constexpr int SPHERES = 103;  // sun, two planets, the belt
constexpr int STARS = 50;     // background stars
constexpr int STAR_VERTICES = 200;
constexpr int MOONS = 1000;

// One solid sphere: colour, a translated copy of the matrix, the sphere.
void floorSphere(int slices)
{
    glColor3d(1.0, 1.0, 1.0);
    glPushMatrix();
    glTranslatef(0.0f, 0.0f, 0.0f);
    glutSolidSphere(1.0, slices, slices);
    glPopMatrix();
}

}  // namespace

// 104 large and 1000 small spheres, 50 stars of 200 vertices.
void floorDisplay()
{
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0);
    glClear(GL_COLOR_BUFFER_BIT);
    glClear(GL_DEPTH_BUFFER_BIT);
    for (int i = 0; i < SPHERES; ++i)
        floorSphere(50);
    for (int i = 0; i < STARS; ++i) {
        glBegin(GL_POLYGON);
        glColor3f(1.0f, 1.0f, 1.0f);
        for (int k = 0; k < STAR_VERTICES; ++k)
            glVertex3f(0.0f, 0.0f, 0.0f);
        glEnd();
        glFlush();
    }
    for (int i = 0; i < MOONS; ++i)
        floorSphere(5);
    floorSphere(50);
    glutSwapBuffers();
}

// The full tick: light 1's position and two redisplay requests.
void floorTick()
{
    glLightfv(GL_LIGHT1, GL_POSITION, LIGHT_POSITION);
    glutPostRedisplay();
    glutPostRedisplay();
}

}  // namespace orrery
