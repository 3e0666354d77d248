// Shared by the unit tests of the viewer core and of the programs: put the
// viewer back to its load-time state, and run a main as the process would.
#pragma once

#include <string>
#include <vector>

#include "glrecorder.h"
#include "tools/command_line.h"
#include "viewer/camera.h"
#include "viewer/random.h"
#include "viewer/shell.h"

// Clear the recorder, name the callbacks for readable streams, and put the
// camera, SceneMotion, the random integers, the profile and the scene
// procedures back as at program load.
inline void resetViewer(const ViewerProgram& program)
{
    const SceneProcedures& scene = program.scene;
    glrec::reset();
    glrec::nameFunction(glrec::fn(scene.display), "display");
    glrec::nameFunction(glrec::fn(scene.tickAll), "tickAll");
    if (scene.tickCamera != nullptr)
        glrec::nameFunction(glrec::fn(scene.tickCamera), "tickCamera");
    glrec::nameFunction(glrec::fn(onKey), "onKey");
    glrec::nameFunction(glrec::fn(onMouse), "onMouse");
    camera = OrbitCamera{};
    sceneMotion = 0;
    randomState = 1;
    viewerProfile = &program.profile;
    viewerScene = scene;
}

// Call a program's entry with the given command line; returns its result.
inline int runMain(int (*entry)(int, char**), std::vector<std::string> words)
{
    CommandLine line(std::move(words));
    return entry(line.argc(), line.argv());
}
