// The benchmark floors: each program's calls of one frame and one tick,
// made with constant arguments so that only the calls themselves cost.
#include "bench/floors.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <GL/glut.h>

namespace {

const GLfloat LIGHT_POSITION[4] = {1.0f, 1.0f, 1.0f, 0.0f};  // any four values

constexpr int ORRERY_SPHERES = 103;      // sun, two planets, the belt
constexpr int ORRERY_STARS = 50;         // background stars
constexpr int ORRERY_STAR_VERTICES = 200;
constexpr int ORRERY_MOONS = 1000;

constexpr int FLATORBITS_DISCS = 1005;   // 1000 stars, 4 planets, the sun
constexpr int FLATORBITS_DISC_VERTICES = 721;

constexpr int RINGSPIN_RINGS = 5;
constexpr int RINGSPIN_DISCS = 6;
constexpr int RINGSPIN_VERTICES = 360;   // per ring and per disc

// The camera's look-at, as applyCamera loads it.
void floorCamera()
{
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0);
}

// One of orrery's solid spheres: colour, a translated copy of the matrix, the sphere.
void floorSphere(int slices)
{
    glColor3d(1.0, 1.0, 1.0);
    glPushMatrix();
    glTranslatef(0.0f, 0.0f, 0.0f);
    glutSolidSphere(1.0, slices, slices);
    glPopMatrix();
}

}  // namespace

void orreryFloorDisplay()
{
    floorCamera();
    glClear(GL_COLOR_BUFFER_BIT);
    glClear(GL_DEPTH_BUFFER_BIT);
    for (int i = 0; i < ORRERY_SPHERES; ++i)
        floorSphere(50);
    for (int i = 0; i < ORRERY_STARS; ++i) {
        glBegin(GL_POLYGON);
        glColor3f(1.0f, 1.0f, 1.0f);
        for (int k = 0; k < ORRERY_STAR_VERTICES; ++k)
            glVertex3f(0.0f, 0.0f, 0.0f);
        glEnd();
        glFlush();
    }
    for (int i = 0; i < ORRERY_MOONS; ++i)
        floorSphere(5);
    floorSphere(50);
    glutSwapBuffers();
}

void orreryFloorTick()
{
    glLightfv(GL_LIGHT1, GL_POSITION, LIGHT_POSITION);
    glutPostRedisplay();
    glutPostRedisplay();
}

void flatorbitsFloorDisplay()
{
    glClear(GL_COLOR_BUFFER_BIT);
    floorCamera();
    for (int i = 0; i < FLATORBITS_DISCS; ++i) {
        glBegin(GL_POLYGON);
        glColor3f(1.0f, 1.0f, 1.0f);
        for (int k = 0; k < FLATORBITS_DISC_VERTICES; ++k)
            glVertex2d(0.0, 0.0);
        glEnd();
    }
    glFlush();
    glutSwapBuffers();
}

void flatorbitsFloorTick()
{
    glutPostRedisplay();
    glutPostRedisplay();
}

void ringspinFloorDisplay()
{
    glClear(GL_COLOR_BUFFER_BIT);
    floorCamera();
    for (int r = 0; r < RINGSPIN_RINGS; ++r) {
        glBegin(GL_LINE_LOOP);
        for (int i = 0; i < RINGSPIN_VERTICES; ++i) {
            glColor3f(1.0f, 1.0f, 1.0f);
            glVertex3f(0.0f, 0.0f, 0.0f);
        }
        glEnd();
    }
    for (int d = 0; d < RINGSPIN_DISCS; ++d) {
        glColor3f(1.0f, 1.0f, 1.0f);
        glBegin(GL_TRIANGLE_FAN);
        for (int i = 0; i < RINGSPIN_VERTICES; ++i)
            glVertex3f(0.0f, 0.0f, 0.0f);
        glEnd();
    }
    glFlush();
    glutSwapBuffers();
}

void ringspinFloorTick()
{
    glutPostRedisplay();
}
