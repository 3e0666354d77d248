// The one list of GL, GLU and GLUT entry points the viewers call, from which
// the recording stand-in and the no-op stand-in are both made, so an entry
// point cannot reach one and miss the other.
//
// PLAIN(name, parameters, recorded arguments): returns nothing and is
//   recorded as its arguments, each wrapped as the recorder compares it
//   (E{...} an enum, B{...} a bit mask, anything else as its own type).
// SPECIAL(return type, name, parameters): recorded with behaviour of its own
//   (captured callbacks, vectors of values, a window id), written by hand in
//   the recorder.
#pragma once

#include <GL/gl.h>
#include <GL/glu.h>
#include <GL/glut.h>

#define VIEWER_GL_ENTRY_POINTS(PLAIN, SPECIAL)                                                       \
    /* GL */                                                                                         \
    PLAIN(glBegin, (GLenum mode), (E{mode}))                                                         \
    PLAIN(glEnd, (), ())                                                                             \
    PLAIN(glVertex2d, (GLdouble x, GLdouble y), (x, y))                                              \
    PLAIN(glVertex3f, (GLfloat x, GLfloat y, GLfloat z), (x, y, z))                                  \
    PLAIN(glColor3f, (GLfloat r, GLfloat g, GLfloat b), (r, g, b))                                   \
    PLAIN(glColor3d, (GLdouble r, GLdouble g, GLdouble b), (r, g, b))                                \
    PLAIN(glTranslatef, (GLfloat x, GLfloat y, GLfloat z), (x, y, z))                                \
    PLAIN(glPushMatrix, (), ())                                                                      \
    PLAIN(glPopMatrix, (), ())                                                                       \
    PLAIN(glClear, (GLbitfield mask), (B{mask}))                                                     \
    PLAIN(glClearColor, (GLclampf r, GLclampf g, GLclampf b, GLclampf a), (r, g, b, a))              \
    PLAIN(glMatrixMode, (GLenum mode), (E{mode}))                                                    \
    PLAIN(glLoadIdentity, (), ())                                                                    \
    PLAIN(glEnable, (GLenum cap), (E{cap}))                                                          \
    PLAIN(glShadeModel, (GLenum mode), (E{mode}))                                                    \
    PLAIN(glFlush, (), ())                                                                           \
    SPECIAL(void, glLightfv, (GLenum light, GLenum pname, const GLfloat* params))                    \
    SPECIAL(void, glMaterialfv, (GLenum face, GLenum pname, const GLfloat* params))                  \
    /* GLU */                                                                                        \
    PLAIN(gluPerspective, (GLdouble fovy, GLdouble aspect, GLdouble zNear, GLdouble zFar),           \
          (fovy, aspect, zNear, zFar))                                                               \
    PLAIN(gluLookAt,                                                                                 \
          (GLdouble eyeX, GLdouble eyeY, GLdouble eyeZ, GLdouble centerX, GLdouble centerY,          \
           GLdouble centerZ, GLdouble upX, GLdouble upY, GLdouble upZ),                              \
          (eyeX, eyeY, eyeZ, centerX, centerY, centerZ, upX, upY, upZ))                              \
    /* GLUT */                                                                                       \
    SPECIAL(void, glutInit, (int* pargc, char** argv))                                               \
    PLAIN(glutInitDisplayMode, (unsigned int mode), (B{mode}))                                       \
    PLAIN(glutInitWindowSize, (int width, int height), (width, height))                              \
    PLAIN(glutInitWindowPosition, (int x, int y), (x, y))                                            \
    SPECIAL(int, glutCreateWindow, (const char* title))                                              \
    SPECIAL(void, glutMouseFunc, (void (*callback)(int, int, int, int)))                             \
    SPECIAL(void, glutKeyboardFunc, (void (*callback)(unsigned char, int, int)))                     \
    SPECIAL(void, glutDisplayFunc, (void (*callback)()))                                             \
    SPECIAL(void, glutIdleFunc, (void (*callback)()))                                                \
    PLAIN(glutMainLoop, (), ())                                                                      \
    PLAIN(glutPostRedisplay, (), ())                                                                 \
    PLAIN(glutSwapBuffers, (), ())                                                                   \
    PLAIN(glutSolidSphere, (GLdouble radius, GLint slices, GLint stacks), (radius, slices, stacks))
