// The fixed function on WebGL 2: one program (lighting.vert, lighting.frag)
// that transforms and lights each vertex as the GL specifies (directional
// and positional lights, an infinite viewer, no attenuation or spots) and
// takes the provoking vertex's colour under flat shading. The draw state
// goes to its uniforms only when it has changed.
#define GL_GLEXT_PROTOTYPES 1  // the GL 2 and 3 calls WebGL 2 answers
#include "web/layer/lighting.h"

#include <GL/glext.h>
#include <glm/gtc/type_ptr.hpp>

#include <cstddef>
#include <string>

#include "web/lighting_shaders.h"  // VERTEX_SHADER and FRAGMENT_SHADER, from lighting.vert and lighting.frag

extern "C" void emscripten_glEnable(GLenum cap);  // WebGL's, past the layer's own glEnable

constexpr GLuint POSITION = 0, NORMAL = 1, COLOUR = 2;  // attribute locations

// The program's uniforms, in the order of their names.
enum Uniform { MODELVIEW, PROJECTION, NORMAL_MATRIX, LIGHTING, COLOUR_MATERIAL, LIGHTS, MATERIAL, SHININESS,
               UNIFORM_COUNT };
constexpr const char* UNIFORM_NAMES[UNIFORM_COUNT] = {"modelview", "projection", "normalMatrix", "lighting",
    "colourMaterial", "lights", "material", "shininess"};

static GLuint program = 0;
static int programKind = -1;  // the program's lights on, and 256 for flat shading
static GLint uniforms[UNIFORM_COUNT];
static unsigned uploadedVersion = ~0u;  // the draw state the uniforms hold

static void attach(GLenum kind, const std::string& source)
{
    const GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    glAttachShader(program, shader);
    glDeleteShader(shader);
}

// The program for these lights on and this shade model: a loop over lights
// that are off, or a colour not taken, costs the software rasteriser as much
// as one that is.
static void makeProgram(int kind)
{
    const std::string head = "#version 300 es\n#define FLAT_SHADING " + std::to_string(kind >> LIGHT_COUNT) + "\n";
    glDeleteProgram(program);
    program = glCreateProgram();
    std::string eachLight = "#define EACH_LIGHT(f)";
    for (int k = 0; k < LIGHT_COUNT; ++k)
        if (kind >> k & 1)
            eachLight += " f(" + std::to_string(k) + ")";
    attach(GL_VERTEX_SHADER, head + eachLight + "\n" + VERTEX_SHADER);
    attach(GL_FRAGMENT_SHADER, head + FRAGMENT_SHADER);
    glLinkProgram(program);
    glUseProgram(program);
    for (int u = 0; u < UNIFORM_COUNT; ++u)
        uniforms[u] = glGetUniformLocation(program, UNIFORM_NAMES[u]);
    glEnableVertexAttribArray(POSITION);
    glEnableVertexAttribArray(NORMAL);
    programKind = kind;
    uploadedVersion = ~0u;
}

// The program in use with the draw state and this modelview.
static void prepare(const DrawState& d, unsigned version, const glm::mat4& modelview)
{
    if (const int kind = d.lightsOn | d.flatShading << LIGHT_COUNT; kind != programKind)
        makeProgram(kind);
    if (uploadedVersion != version) {
        glUniformMatrix4fv(uniforms[PROJECTION], 1, GL_FALSE, glm::value_ptr(d.projection));
        glUniform1i(uniforms[LIGHTING], d.lighting);
        glUniform1i(uniforms[COLOUR_MATERIAL], d.colourMaterial);
        glUniform4fv(uniforms[LIGHTS], 4 * LIGHT_COUNT, glm::value_ptr(d.lights[0].ambient));
        glUniform4fv(uniforms[MATERIAL], 4, glm::value_ptr(d.material.ambient));
        glUniform1f(uniforms[SHININESS], d.shininess);
        if (d.depthTest)
            emscripten_glEnable(GL_DEPTH_TEST);  // for good: no program calls glDisable
        uploadedVersion = version;
    }
    glUniformMatrix4fv(uniforms[MODELVIEW], 1, GL_FALSE, glm::value_ptr(modelview));
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(modelview)));
    glUniformMatrix3fv(uniforms[NORMAL_MATRIX], 1, GL_FALSE, glm::value_ptr(normalMatrix));
}

void fillMesh(Mesh& mesh, const std::vector<Vertex>& vertices, const std::vector<GLuint>& indices, GLenum usage)
{
    if (mesh.vertexBuffer == 0) {
        glGenBuffers(1, &mesh.vertexBuffer);
        glGenBuffers(1, &mesh.indexBuffer);
    }
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(Vertex)), vertices.data(), usage);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(GLuint)), indices.data(), usage);
    mesh.indexCount = GLsizei(indices.size());
}

void drawMesh(const Mesh& mesh, const glm::mat4& modelview, const DrawState& state, unsigned version,
              const std::uint32_t* colour)
{
    prepare(state, version, modelview);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indexBuffer);
    const auto at = [](std::size_t offset) { return reinterpret_cast<const void*>(offset); };
    glVertexAttribPointer(POSITION, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(offsetof(Vertex, position)));
    glVertexAttribPointer(NORMAL, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(offsetof(Vertex, normal)));
    if (colour == nullptr) {
        glEnableVertexAttribArray(COLOUR);
        glVertexAttribPointer(COLOUR, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), at(offsetof(Vertex, colour)));
    } else {
        glDisableVertexAttribArray(COLOUR);
        const std::uint32_t c = *colour;
        glVertexAttrib4fv(COLOUR, glm::value_ptr(glm::vec4(c & 255, c >> 8 & 255, c >> 16 & 255, c >> 24) / 255.0f));
    }
    if (mesh.closed && state.depthTest)
        emscripten_glEnable(GL_CULL_FACE);
    glDrawElements(mesh.kind, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
    glDisable(GL_CULL_FACE);
}
