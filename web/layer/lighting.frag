// The fragment shader of the layer's fixed function: under flat shading the
// provoking vertex's colour, otherwise the colour interpolated. lighting.cpp
// puts the version, FLAT_SHADING and INSTANCED before it.
precision mediump float;
#if FLAT_SHADING
flat
#endif
in vec4 shade;
out vec4 fragment;
void main() { fragment = shade; }
