// The one list of the GL, GLU and GLUT entry points the web layer takes over
// from Emscripten's GL emulation and GLUT. From it come the linker's --wrap
// flags and the JavaScript forwarders past the wraps (web/CMakeLists.txt
// reads this file), and the declarations of both sides (real.h), so an entry
// point is named only here and where the layer implements it (__wrap_NAME).
//
// TAKEN(result, name, parameters): the layer's alone; the original is never called.
// PASSED(result, name, parameters, arguments): the layer's, which also hands
//   the call on to the original as __real_NAME(arguments).
//
// To take over another entry point, add a line here (one entry per line: the
// build reads the name, and for PASSED the arguments, from it) and define
// __wrap_NAME in a layer file.
#pragma once

#define WEB_LAYER_ENTRY_POINTS(TAKEN, PASSED)                                                        \
    /* Immediate mode and the state around it (primitives.cpp) */                                    \
    TAKEN(void, glBegin, (GLenum mode))                                                              \
    TAKEN(void, glEnd, ())                                                                           \
    TAKEN(void, glVertex2d, (GLdouble x, GLdouble y))                                                \
    TAKEN(void, glVertex3f, (GLfloat x, GLfloat y, GLfloat z))                                       \
    TAKEN(void, glColor3f, (GLfloat r, GLfloat g, GLfloat b))                                        \
    TAKEN(void, glColor3d, (GLdouble r, GLdouble g, GLdouble b))                                     \
    TAKEN(void, glShadeModel, (GLenum mode))                                                         \
    PASSED(void, glEnable, (GLenum cap), (cap))                                                      \
    PASSED(void, glMaterialfv, (GLenum face, GLenum pname, const GLfloat* params), (face, pname, params)) \
    PASSED(void, glLightfv, (GLenum light, GLenum pname, const GLfloat* params), (light, pname, params)) \
    PASSED(void, glClear, (GLbitfield mask), (mask))                                                 \
    PASSED(void, glutSwapBuffers, (), ())                                                            \
    /* The camera and the spheres (lookat.cpp, sphere.cpp) */                                        \
    TAKEN(void, gluLookAt, (GLdouble eyeX, GLdouble eyeY, GLdouble eyeZ, GLdouble centerX, GLdouble centerY, GLdouble centerZ, GLdouble upX, GLdouble upY, GLdouble upZ)) \
    TAKEN(void, glutSolidSphere, (GLdouble radius, GLint slices, GLint stacks))                      \
    /* The main loop, the input and the page (pacing.cpp, input.cpp, page.cpp) */                                          \
    TAKEN(void, glutIdleFunc, (void (*procedure)()))                                                 \
    TAKEN(void, glutDisplayFunc, (void (*procedure)()))                                              \
    PASSED(void, glutKeyboardFunc, (void (*procedure)(unsigned char, int, int)), (procedure))        \
    PASSED(void, glutMouseFunc, (void (*procedure)(int, int, int, int)), (procedure))                \
    TAKEN(void, glutPostRedisplay, ())                                                               \
    TAKEN(void, glutMainLoop, ())                                                                    \
    PASSED(int, glutCreateWindow, (const char* title), (title))
