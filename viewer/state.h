// The viewer core's program-wide state that the shell and the camera share:
// the running program's profile and SceneMotion where it is held as a flag.
#pragma once

#include "viewer/profile.h"

extern const ProgramProfile* viewerProfile;  // the running program's profile
extern unsigned char sceneMotion;            // SceneMotion where it is held as a flag: 1 on, 0 off
