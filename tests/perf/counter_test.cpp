// The allocation counter sees the allocations it must see, and the recording
// stand-in makes none while recording is off, so a zero from the program
// tests means the program allocated nothing.
#include <gtest/gtest.h>

#include <GL/glu.h>
#include <GL/glut.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "alloc_counter.h"
#include "glrecorder.h"

namespace {

// Where allocated blocks go, so that the compiler keeps the allocations.
void* volatile sink = nullptr;

TEST(AllocationCounter, CountsEachAllocationOnce)
{
    EXPECT_EQ(alloc::allocationsDuring([] {}), 0);
    EXPECT_EQ(alloc::allocationsDuring([] { sink = std::make_unique<int>(7).get(); }), 1);
    EXPECT_EQ(alloc::allocationsDuring([] { sink = std::vector<double>(1000).data(); }), 1);
    EXPECT_EQ(alloc::allocationsDuring([] {
        std::vector<int> values;
        for (int i = 0; i < 3; ++i) {
            values.push_back(i);  // capacity 1, 2, 4
            sink = values.data();
        }
    }), 3);
#ifndef __SANITIZE_ADDRESS__
    EXPECT_EQ(alloc::allocationsDuring([] {
        sink = std::malloc(16);
        std::free(sink);
    }), 1);
#endif
}

// Every kind of entry point the recorder has: plain, vector, callback, text.
void callEveryKind()
{
    static const GLfloat position[4] = {1, 1, 1, 0};
    glBegin(GL_POLYGON);
    glVertex3f(1.0f, 2.0f, 3.0f);
    glEnd();
    glLightfv(GL_LIGHT1, GL_POSITION, position);
    gluLookAt(0, 0, 1, 0, 0, 0, 0, 1, 0);
    glutIdleFunc(nullptr);
    glutCreateWindow("title");
    glutPostRedisplay();
    glutSolidSphere(1.0, 5, 5);
}

TEST(AllocationCounter, RecorderAllocatesOnlyWhileRecording)
{
    glrec::reset();
    glrec::recording = false;
    EXPECT_EQ(alloc::allocationsDuring(callEveryKind), 0);
    EXPECT_TRUE(glrec::calls.empty());
    glrec::recording = true;
    EXPECT_GT(alloc::allocationsDuring(callEveryKind), 0);
    EXPECT_EQ(glrec::calls.size(), 9u);
    glrec::reset();
}

}  // namespace
