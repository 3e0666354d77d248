// A fresh viewer core for each test, over every program of the list: the
// recorder cleared, camera and SceneMotion at their load-time values, the
// program's record installed and its scene as at load.
#pragma once

#include <gtest/gtest.h>

#include "callmatch.h"
#include "programs.h"
#include "viewer_state.h"
#include "viewer/camera.h"
#include "viewer/shell.h"

class ProgramTest : public ::testing::TestWithParam<ListedProgram> {
protected:
    void SetUp() override
    {
        resetViewer(program());
        cases().resetScene();
    }

    void TearDown() override { glrec::recording = true; }

    static const ViewerProgram& program() { return *GetParam().program; }
    static const ProgramProfile& profile() { return GetParam().program->profile; }
    static const ProgramCases& cases() { return *GetParam().cases; }

    // The camera as start-up leaves it, with nothing recorded.
    static void startCamera()
    {
        initCamera();
        glrec::calls.clear();
    }

    // Type keys one after another, the whole string `times` times over.
    static void type(const char* keys, int times = 1)
    {
        for (int n = 0; n < times; ++n)
            for (const char* k = keys; *k; ++k)
                onKey(static_cast<unsigned char>(*k), 0, 0);
    }
};

// Each test of a fixture derived from ProgramTest, once for every listed program.
#define FOR_EVERY_PROGRAM(fixture) \
    INSTANTIATE_TEST_SUITE_P(Listed, fixture, ::testing::ValuesIn(LISTED_PROGRAMS), programName)
