// What the page's parts of the layer share about the program's input: keys
// handed to its keyboard callback from the query, the canvas and the page's
// own buttons.
#pragma once

// Hand a key to the program's keyboard callback as GLUT does on a key press,
// with the pointer at (x, y) in window pixels; none before it has registered one.
void handKey(unsigned char key, int x, int y);
