// page.cpp's way to the layer's glutCreateWindow past its wrap, while it
// still builds the controls table (web/CMakeLists.txt wraps that one call).
#pragma once

#include <GL/glut.h>

extern "C" int __real_glutCreateWindow(const char* title);
