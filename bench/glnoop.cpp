// A no-op stand-in for the GL, GLU and GLUT entry points the viewers call:
// each one returns at once, so a benchmark measures only the viewers' own work.
#include <GL/gl.h>
#include <GL/glu.h>
#include <GL/glut.h>

extern "C" {

// GL
void glBegin(GLenum) {}
void glEnd() {}
void glVertex2d(GLdouble, GLdouble) {}
void glVertex3f(GLfloat, GLfloat, GLfloat) {}
void glColor3f(GLfloat, GLfloat, GLfloat) {}
void glColor3d(GLdouble, GLdouble, GLdouble) {}
void glTranslatef(GLfloat, GLfloat, GLfloat) {}
void glPushMatrix() {}
void glPopMatrix() {}
void glClear(GLbitfield) {}
void glClearColor(GLclampf, GLclampf, GLclampf, GLclampf) {}
void glMatrixMode(GLenum) {}
void glLoadIdentity() {}
void glEnable(GLenum) {}
void glShadeModel(GLenum) {}
void glFlush() {}
void glLightfv(GLenum, GLenum, const GLfloat*) {}
void glMaterialfv(GLenum, GLenum, const GLfloat*) {}

// GLU
void gluPerspective(GLdouble, GLdouble, GLdouble, GLdouble) {}
void gluLookAt(GLdouble, GLdouble, GLdouble, GLdouble, GLdouble, GLdouble, GLdouble, GLdouble, GLdouble) {}

// GLUT: the main loop returns at once, so start-up can run to its end.
void glutInit(int*, char**) {}
void glutInitDisplayMode(unsigned int) {}
void glutInitWindowSize(int, int) {}
void glutInitWindowPosition(int, int) {}
int glutCreateWindow(const char*) { return 1; }
void glutMouseFunc(void (*)(int, int, int, int)) {}
void glutKeyboardFunc(void (*)(unsigned char, int, int)) {}
void glutDisplayFunc(void (*)()) {}
void glutIdleFunc(void (*)()) {}
void glutMainLoop() {}
void glutPostRedisplay() {}
void glutSwapBuffers() {}
void glutSolidSphere(GLdouble, GLint, GLint) {}

}  // extern "C"
