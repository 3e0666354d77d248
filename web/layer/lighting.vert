// The vertex shader of the layer's fixed function: each vertex transformed
// and lit as the GL specifies (see lighting.cpp). lighting.cpp puts before it
// the version, FLAT_SHADING, INSTANCED (each instance's modelview and normal
// matrix as attributes), and EACH_LIGHT(f), f for each light that shows.
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec4 colour;
#if INSTANCED
layout(location = 3) in mat4 modelview;
layout(location = 7) in mat3 normalMatrix;
#else
uniform mat4 modelview;
uniform mat3 normalMatrix;
#endif
uniform mat4 projection;
uniform bool lighting, colourMaterial;
uniform vec4 lights[32];   // per light: ambient, diffuse, specular, position
uniform vec4 material[4];  // ambient, diffuse, specular, emission
uniform float shininess;
const vec3 sceneAmbient = vec3(0.2);  // the light model's, which no program sets
#if FLAT_SHADING
flat
#endif
out vec4 shade;

// What light i adds at a point of eye coordinates with normal n, under
// ambient and diffuse reflectance a and d.
vec3 lit(int i, vec3 eye, vec3 n, vec4 a, vec4 d) {
    vec4 p = lights[4 * i + 3];
    vec3 l = normalize(p.w == 0.0 ? p.xyz : p.xyz - eye);
    float nl = max(dot(n, l), 0.0);
    vec3 sum = lights[4 * i].rgb * a.rgb + nl * lights[4 * i + 1].rgb * d.rgb;
    float nh = max(dot(n, normalize(l + vec3(0, 0, 1))), 0.0);
    return nl > 0.0 ? sum + pow(nh, shininess) * lights[4 * i + 2].rgb * material[2].rgb : sum;
}

void main() {
    vec4 eye = modelview * vec4(position, 1.0);
    gl_Position = projection * eye;
    shade = colour;
    if (lighting) {
        vec4 a = colourMaterial ? colour : material[0], d = colourMaterial ? colour : material[1];
        vec3 n = normalMatrix * normal, sum = material[3].rgb + sceneAmbient * a.rgb;
#define ADD_LIGHT(i) sum += lit(i, eye.xyz, n, a, d);
        EACH_LIGHT(ADD_LIGHT)
        shade = vec4(clamp(sum, 0.0, 1.0), d.a);
    }
}
