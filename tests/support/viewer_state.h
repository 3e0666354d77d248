// Shared by the unit tests of the viewer core and of the three programs: put
// the viewer back to its load-time state, and run a main as the process would.
#pragma once

#include <string>
#include <vector>

#include "glrecorder.h"
#include "viewer/camera.h"
#include "viewer/shell.h"

// Clear the recorder, name the callbacks for readable streams, and put the
// camera, SceneMotion, profile and scene procedures back as at program load.
inline void resetViewer(const ProgramProfile& profile, const SceneProcedures& scene)
{
    glrec::reset();
    glrec::nameFunction(glrec::fn(scene.display), "display");
    glrec::nameFunction(glrec::fn(scene.tickAll), "tickAll");
    if (scene.tickCamera != nullptr)
        glrec::nameFunction(glrec::fn(scene.tickCamera), "tickCamera");
    glrec::nameFunction(glrec::fn(onKey), "onKey");
    glrec::nameFunction(glrec::fn(onMouse), "onMouse");
    camera = OrbitCamera{};
    sceneMotion = 0;
    viewerProfile = &profile;
    viewerScene = scene;
}

// Call a program's entry with the given command line; returns its result.
inline int runMain(int (*entry)(int, char**), std::vector<std::string> args)
{
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    return entry(int(args.size()), argv.data());
}
