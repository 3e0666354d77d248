#version 300 es
// The fragment shader of the layer's fixed function: the provoking vertex's
// colour under flat shading, the interpolated one otherwise.
precision mediump float;
uniform bool flatShading;
flat in vec4 flatColour;
in vec4 smoothColour;
out vec4 fragment;
void main() { fragment = flatShading ? flatColour : smoothColour; }
