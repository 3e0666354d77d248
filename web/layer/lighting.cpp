// The fixed function on WebGL 2: one program whose vertex shader transforms
// and lights each vertex as the GL specifies (directional and positional
// lights, an infinite viewer, no attenuation or spots) and whose fragment
// shader takes the provoking vertex's colour under flat shading. The draw
// state goes to its uniforms only when it has changed.
#define GL_GLEXT_PROTOTYPES 1  // the GL 2 and 3 calls WebGL 2 answers
#include "web/layer/lighting.h"

#include <GL/glext.h>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cstdio>
#include <string>

#include "web/layer/state.h"

extern "C" void emscripten_glEnable(GLenum cap);  // WebGL's, past the layer's own glEnable

constexpr GLuint POSITION = 0, NORMAL = 1, COLOUR = 2;  // attribute locations
constexpr GLsizei STRIDE = sizeof(Vertex);               // bytes

constexpr char VERTEX_SHADER[] = R"(#version 300 es
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec4 colour;
uniform mat4 modelview, projection;
uniform mat3 normalMatrix;
uniform bool lighting, colourMaterial;
uniform vec4 sceneAmbient, ambient, diffuse, specular, emission;
uniform float shininess;
uniform bool lightOn[8];
uniform vec4 lightAmbient[8], lightDiffuse[8], lightSpecular[8], lightPosition[8];
flat out vec4 flatColour;
out vec4 smoothColour;
void main() {
    vec4 eye = modelview * vec4(position, 1.0);
    gl_Position = projection * eye;
    vec4 c = colour;
    if (lighting) {
        vec4 a = colourMaterial ? colour : ambient, d = colourMaterial ? colour : diffuse;
        vec3 n = normalMatrix * normal, sum = emission.rgb + sceneAmbient.rgb * a.rgb;
        for (int i = 0; i < 8; ++i) {
            if (!lightOn[i]) continue;
            vec3 l = normalize(lightPosition[i].w == 0.0 ? lightPosition[i].xyz : lightPosition[i].xyz - eye.xyz);
            float nl = max(dot(n, l), 0.0);
            sum += lightAmbient[i].rgb * a.rgb + nl * lightDiffuse[i].rgb * d.rgb;
            if (nl > 0.0)
                sum += pow(max(dot(n, normalize(l + vec3(0, 0, 1))), 0.0), shininess)
                    * lightSpecular[i].rgb * specular.rgb;
        }
        c = vec4(clamp(sum, 0.0, 1.0), d.a);
    }
    flatColour = c;
    smoothColour = c;
})";

constexpr char FRAGMENT_SHADER[] = R"(#version 300 es
precision mediump float;
uniform bool flatShading;
flat in vec4 flatColour;
in vec4 smoothColour;
out vec4 fragment;
void main() { fragment = flatShading ? flatColour : smoothColour; })";

// The program's uniforms, by name.
struct Uniforms {
    GLint modelview, projection, normalMatrix, lighting, colourMaterial, sceneAmbient, ambient, diffuse, specular,
        emission, shininess, lightOn, lightAmbient, lightDiffuse, lightSpecular, lightPosition, flatShading;
};

// A GL buffer the stream is handed over in, grown as needed and reused.
struct StreamBuffer {
    GLenum target;
    GLuint name;
    std::size_t capacity;  // bytes
};

static GLuint program = 0;
static Uniforms uniforms;
static unsigned uploadedVersion = ~0u;  // the draw state the uniforms hold
static StreamBuffer vertexStream = {GL_ARRAY_BUFFER, 0, 0};
static StreamBuffer indexStream = {GL_ELEMENT_ARRAY_BUFFER, 0, 0};

static GLuint compile(GLenum kind, const char* source)
{
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (!compiled) {
        char log[1024] = "";
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        std::fprintf(stderr, "web layer: the shader does not compile: %s\n", log);
    }
    return shader;
}

static void makeProgram()
{
    program = glCreateProgram();
    glAttachShader(program, compile(GL_VERTEX_SHADER, VERTEX_SHADER));
    glAttachShader(program, compile(GL_FRAGMENT_SHADER, FRAGMENT_SHADER));
    glLinkProgram(program);
    glUseProgram(program);
    const auto at = [](const char* name) { return glGetUniformLocation(program, name); };
    uniforms = {at("modelview"), at("projection"), at("normalMatrix"), at("lighting"), at("colourMaterial"),
                at("sceneAmbient"), at("ambient"), at("diffuse"), at("specular"), at("emission"), at("shininess"),
                at("lightOn"), at("lightAmbient"), at("lightDiffuse"), at("lightSpecular"), at("lightPosition"),
                at("flatShading")};
    glEnableVertexAttribArray(POSITION);
    glEnableVertexAttribArray(NORMAL);
}

// The lights' fields as the uniform arrays take them.
static void uploadLights(const Light (&lights)[LIGHT_COUNT])
{
    GLint on[LIGHT_COUNT];
    glm::vec4 fields[4][LIGHT_COUNT];
    for (int k = 0; k < LIGHT_COUNT; ++k) {
        on[k] = lights[k].on;
        fields[0][k] = lights[k].ambient, fields[1][k] = lights[k].diffuse;
        fields[2][k] = lights[k].specular, fields[3][k] = lights[k].position;
    }
    glUniform1iv(uniforms.lightOn, LIGHT_COUNT, on);
    const GLint locations[4] = {uniforms.lightAmbient, uniforms.lightDiffuse, uniforms.lightSpecular,
                                uniforms.lightPosition};
    for (int f = 0; f < 4; ++f)
        glUniform4fv(locations[f], LIGHT_COUNT, glm::value_ptr(fields[f][0]));
}

// The program in use with the draw state and this modelview.
static void prepare(const DrawState& d, unsigned version, const glm::mat4& modelview)
{
    if (program == 0)
        makeProgram();
    if (uploadedVersion != version) {
        glUniformMatrix4fv(uniforms.projection, 1, GL_FALSE, glm::value_ptr(d.projection));
        glUniform1i(uniforms.lighting, d.lighting);
        glUniform1i(uniforms.colourMaterial, d.colourMaterial);
        glUniform1i(uniforms.flatShading, d.flatShading);
        glUniform4fv(uniforms.sceneAmbient, 1, glm::value_ptr(d.sceneAmbient));
        glUniform4fv(uniforms.ambient, 1, glm::value_ptr(d.ambient));
        glUniform4fv(uniforms.diffuse, 1, glm::value_ptr(d.diffuse));
        glUniform4fv(uniforms.specular, 1, glm::value_ptr(d.specular));
        glUniform4fv(uniforms.emission, 1, glm::value_ptr(d.emission));
        glUniform1f(uniforms.shininess, d.shininess);
        uploadLights(d.lights);
        if (d.depthTest)
            emscripten_glEnable(GL_DEPTH_TEST);
        else
            glDisable(GL_DEPTH_TEST);
        uploadedVersion = version;
    }
    glUniformMatrix4fv(uniforms.modelview, 1, GL_FALSE, glm::value_ptr(modelview));
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(modelview)));
    glUniformMatrix3fv(uniforms.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
}

// The attributes from the bound vertex buffer; the colour per vertex or
// the same for all.
static void pointAttributes(bool colourPerVertex, std::uint32_t colour)
{
    glVertexAttribPointer(POSITION, 3, GL_FLOAT, GL_FALSE, STRIDE, reinterpret_cast<void*>(offsetof(Vertex, position)));
    glVertexAttribPointer(NORMAL, 3, GL_FLOAT, GL_FALSE, STRIDE, reinterpret_cast<void*>(offsetof(Vertex, normal)));
    if (colourPerVertex) {
        glEnableVertexAttribArray(COLOUR);
        glVertexAttribPointer(COLOUR, 4, GL_UNSIGNED_BYTE, GL_TRUE, STRIDE,
                              reinterpret_cast<void*>(offsetof(Vertex, colour)));
        return;
    }
    glDisableVertexAttribArray(COLOUR);
    glVertexAttrib4f(COLOUR, (colour & 255) / 255.0f, (colour >> 8 & 255) / 255.0f, (colour >> 16 & 255) / 255.0f,
                     (colour >> 24) / 255.0f);
}

// Bind the buffer and copy the bytes to its start.
static void fill(StreamBuffer& buffer, const void* data, std::size_t bytes)
{
    if (buffer.name == 0)
        glGenBuffers(1, &buffer.name);
    glBindBuffer(buffer.target, buffer.name);
    if (bytes > buffer.capacity) {
        buffer.capacity = std::max(bytes, 2 * buffer.capacity);
        glBufferData(buffer.target, GLsizeiptr(buffer.capacity), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(buffer.target, 0, GLsizeiptr(bytes), data);
}

void drawVertices(const DrawState& state, unsigned version, GLenum kind, const std::vector<Vertex>& vertices,
                  const std::vector<GLuint>& indices)
{
    prepare(state, version, glm::mat4(1));
    fill(vertexStream, vertices.data(), vertices.size() * sizeof(Vertex));
    fill(indexStream, indices.data(), indices.size() * sizeof(GLuint));
    pointAttributes(true, 0);
    glDrawElements(kind, GLsizei(indices.size()), GL_UNSIGNED_INT, nullptr);
}

KeptMesh keepMesh(const std::vector<Vertex>& vertices, const std::vector<GLuint>& indices)
{
    KeptMesh mesh = {0, 0, GLsizei(indices.size())};
    glGenBuffers(1, &mesh.vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(Vertex)), vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &mesh.indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(GLuint)), indices.data(),
                 GL_STATIC_DRAW);
    return mesh;
}

void drawKeptMesh(const KeptMesh& mesh, const glm::mat4& modelview, std::uint32_t colour)
{
    prepare(layer.draw, layer.drawVersion, modelview);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indexBuffer);
    pointAttributes(false, colour);
    if (layer.draw.depthTest)
        emscripten_glEnable(GL_CULL_FACE);
    glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
    glDisable(GL_CULL_FACE);
}
