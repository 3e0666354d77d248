// The floors of the benchmarks: for each program, the GL, GLU and GLUT calls
// that one frame and one full tick make, in the same order and number, with
// constant arguments and nothing computed. What a real frame costs above its
// floor is the program's own work.
#pragma once

// orrery: 104 large and 1000 small spheres, 50 stars of 200 vertices.
void orreryFloorDisplay();
// orrery's full tick: light 1's position and two redisplay requests.
void orreryFloorTick();

// flatorbits: 1005 discs of one colour and 721 vertices each.
void flatorbitsFloorDisplay();
// flatorbits' full tick: two redisplay requests.
void flatorbitsFloorTick();

// ringspin: 5 rings of 360 coloured vertices and 6 discs of 360 vertices.
void ringspinFloorDisplay();
// ringspin's tick: one redisplay request.
void ringspinFloorTick();
