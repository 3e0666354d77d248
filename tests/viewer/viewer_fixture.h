// A fresh viewer core for each test: recorder cleared, camera and SceneMotion
// at their load-time values, and the profile under test installed.
#pragma once

#include <gtest/gtest.h>

#include "callmatch.h"
#include "viewer_state.h"
#include "viewer/camera.h"
#include "viewer/shell.h"

// Stand-in scene procedures that mark where they run in the call stream.
inline void fakeInitScene() { glrec::calls.push_back(glrec::call("initScene", camera.distance)); }
inline void fakeDisplay() {}
inline void fakeTickAll() {}
inline void fakeTickCamera() {}

inline const SceneProcedures FAKE_SCENE = {fakeInitScene, fakeDisplay, fakeTickAll, fakeTickCamera};

class ViewerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetViewer(ORRERY_PROFILE, FAKE_SCENE);
    }

    // Install a profile and run initCamera, as start-up leaves the camera.
    void startCamera(const ProgramProfile& profile)
    {
        viewerProfile = &profile;
        initCamera();
        glrec::calls.clear();
    }
};
