// The one list of GL, GLU and GLUT entry points the programs call, each
// with the part of the web layer that carries it out (web/layer/PART.cpp),
// or webgl where the layer leaves it to WebGL as Emscripten provides it.
// The recording stand-in and the no-op stand-in are both made from it, the
// web build checks every program's objects against it before it links them
// (web/layer/entry_points.cmake), and the web layer's tests check each part
// against it; so an entry point cannot reach one of them and miss another.
//
// PLAIN(part, name, parameters, recorded arguments): returns nothing and is
//   recorded as its arguments, each wrapped as the recorder compares it
//   (E{...} an enum, B{...} a bit mask, anything else as its own type).
// SPECIAL(part, return type, name, parameters): recorded with behaviour of
//   its own (captured callbacks, vectors of values, a window id), written by
//   hand in the recorder.
#pragma once

#include <GL/gl.h>
#include <GL/glu.h>
#include <GL/glut.h>

#define VIEWER_GL_ENTRY_POINTS(PLAIN, SPECIAL)                                                                  \
    /* GL */                                                                                                    \
    PLAIN(immediate_mode, glBegin, (GLenum mode), (E{mode}))                                                    \
    PLAIN(immediate_mode, glEnd, (), ())                                                                        \
    PLAIN(immediate_mode, glVertex2d, (GLdouble x, GLdouble y), (x, y))                                         \
    PLAIN(immediate_mode, glVertex3f, (GLfloat x, GLfloat y, GLfloat z), (x, y, z))                             \
    PLAIN(immediate_mode, glColor3f, (GLfloat r, GLfloat g, GLfloat b), (r, g, b))                              \
    PLAIN(immediate_mode, glColor3d, (GLdouble r, GLdouble g, GLdouble b), (r, g, b))                           \
    PLAIN(state, glTranslatef, (GLfloat x, GLfloat y, GLfloat z), (x, y, z))                                    \
    PLAIN(state, glPushMatrix, (), ())                                                                          \
    PLAIN(state, glPopMatrix, (), ())                                                                           \
    PLAIN(batch, glClear, (GLbitfield mask), (B{mask}))                                                         \
    PLAIN(webgl, glClearColor, (GLclampf r, GLclampf g, GLclampf b, GLclampf a), (r, g, b, a))                  \
    PLAIN(state, glMatrixMode, (GLenum mode), (E{mode}))                                                        \
    PLAIN(state, glLoadIdentity, (), ())                                                                        \
    PLAIN(state, glEnable, (GLenum cap), (E{cap}))                                                              \
    PLAIN(state, glShadeModel, (GLenum mode), (E{mode}))                                                        \
    PLAIN(glut_loop, glFlush, (), ())                                                                           \
    SPECIAL(state, void, glLightfv, (GLenum light, GLenum pname, const GLfloat* params))                        \
    SPECIAL(state, void, glMaterialfv, (GLenum face, GLenum pname, const GLfloat* params))                      \
    /* GLU */                                                                                                   \
    PLAIN(state, gluPerspective, (GLdouble fovy, GLdouble aspect, GLdouble zNear, GLdouble zFar),               \
          (fovy, aspect, zNear, zFar))                                                                          \
    PLAIN(state, gluLookAt,                                                                                     \
          (GLdouble eyeX, GLdouble eyeY, GLdouble eyeZ, GLdouble centerX, GLdouble centerY,                     \
           GLdouble centerZ, GLdouble upX, GLdouble upY, GLdouble upZ),                                         \
          (eyeX, eyeY, eyeZ, centerX, centerY, centerZ, upX, upY, upZ))                                         \
    /* GLUT */                                                                                                  \
    SPECIAL(glut_loop, void, glutInit, (int* pargc, char** argv))                                               \
    PLAIN(glut_loop, glutInitDisplayMode, (unsigned int mode), (B{mode}))                                       \
    PLAIN(glut_loop, glutInitWindowSize, (int width, int height), (width, height))                              \
    PLAIN(glut_loop, glutInitWindowPosition, (int x, int y), (x, y))                                            \
    SPECIAL(glut_loop, int, glutCreateWindow, (const char* title))                                              \
    SPECIAL(input, void, glutMouseFunc, (void (*callback)(int, int, int, int)))                                 \
    SPECIAL(input, void, glutKeyboardFunc, (void (*callback)(unsigned char, int, int)))                         \
    SPECIAL(glut_loop, void, glutDisplayFunc, (void (*callback)()))                                             \
    SPECIAL(glut_loop, void, glutIdleFunc, (void (*callback)()))                                                \
    PLAIN(glut_loop, glutMainLoop, (), ())                                                                      \
    PLAIN(glut_loop, glutPostRedisplay, (), ())                                                                 \
    PLAIN(glut_loop, glutSwapBuffers, (), ())                                                                   \
    PLAIN(sphere, glutSolidSphere, (GLdouble radius, GLint slices, GLint stacks), (radius, slices, stacks))
