#version 300 es
// The vertex shader of the layer's fixed function: each vertex transformed and
// lit as the GL specifies (see lighting.cpp); the colour for flat shading too.
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec4 colour;
uniform mat4 modelview, projection;
uniform mat3 normalMatrix;
uniform bool lighting, colourMaterial;
uniform int lightsOn;
uniform vec4 lights[32];   // per light: ambient, diffuse, specular, position
uniform vec4 material[4];  // ambient, diffuse, specular, emission
const vec3 sceneAmbient = vec3(0.2);  // the light model's, which no program sets
uniform float shininess;
flat out vec4 flatColour;
out vec4 smoothColour;
void main() {
    vec4 eye = modelview * vec4(position, 1.0);
    gl_Position = projection * eye;
    smoothColour = colour;
    if (lighting) {
        vec4 a = colourMaterial ? colour : material[0], d = colourMaterial ? colour : material[1];
        vec3 n = normalMatrix * normal, sum = material[3].rgb + sceneAmbient * a.rgb;
        for (int i = 0; i < 8; ++i) {
            if ((lightsOn >> i & 1) == 0) continue;
            vec4 p = lights[4 * i + 3];
            vec3 l = normalize(p.w == 0.0 ? p.xyz : p.xyz - eye.xyz);
            float nl = max(dot(n, l), 0.0);
            sum += lights[4 * i].rgb * a.rgb + nl * lights[4 * i + 1].rgb * d.rgb;
            if (nl > 0.0)
                sum += pow(max(dot(n, normalize(l + vec3(0, 0, 1))), 0.0), shininess) * lights[4 * i + 2].rgb
                    * material[2].rgb;
        }
        smoothColour = vec4(clamp(sum, 0.0, 1.0), d.a);
    }
    flatColour = smoothColour;
}
