// The fixed function on WebGL 2: a program (lighting.vert, lighting.frag) for
// each set of lights and shade model in use, that transforms and lights each
// vertex as the GL specifies (directional and positional lights, an infinite
// viewer, no attenuation or spots) and takes the provoking vertex's colour
// under flat shading; the draws through it, a kept mesh's instances in one.
// The draw state goes to a program's uniforms only when it has changed, and a
// buffer is bound or an attribute pointed only when that changes.
#define GL_GLEXT_PROTOTYPES 1  // the GL 2 and 3 calls WebGL 2 answers
#include "web/layer/lighting.h"

#include <GL/glext.h>
#include <glm/gtc/type_ptr.hpp>

#include <cstddef>
#include <map>
#include <string>

#include "web/layer/culling.h"
#include "web/lighting_shaders.h"  // VERTEX_SHADER and FRAGMENT_SHADER, from lighting.vert and lighting.frag

extern "C" void emscripten_glEnable(GLenum cap);  // WebGL's, past the layer's own glEnable

// Attribute locations; an instance's modelview takes four, its normal matrix three.
constexpr GLuint POSITION = 0, NORMAL = 1, COLOUR = 2, INSTANCE_MODELVIEW = 3, INSTANCE_NORMAL_MATRIX = 7,
                 ATTRIBUTE_END = 10;
constexpr int FLAT_BIT = LIGHT_COUNT, INSTANCED_BIT = LIGHT_COUNT + 1;  // of a program's kind, past its lights
constexpr GLsizei CULLED_FROM = 3 * 1024;  // corners of a kept mesh whose triangles are culled before its draws:
                                           // below, a draw for each instance costs more than it saves

// A program's uniforms, in the order of their names.
enum Uniform { MODELVIEW, PROJECTION, NORMAL_MATRIX, LIGHTING, COLOUR_MATERIAL, LIGHTS, MATERIAL, SHININESS,
               UNIFORM_COUNT };
constexpr const char* UNIFORM_NAMES[UNIFORM_COUNT] = {"modelview", "projection", "normalMatrix", "lighting",
    "colourMaterial", "lights", "material", "shininess"};

struct Program {
    GLuint name;
    GLint uniforms[UNIFORM_COUNT];
    unsigned uploadedVersion;  // the draw state the uniforms hold
};

// The programs by kind: the lights they add up, flat shading, instancing.
static std::map<int, Program> programs;
static GLuint instanceBuffer = 0;
static GLsizeiptr instanceRoom = 0;    // bytes it holds
static GLuint culledBuffer = 0;        // the corners of each instance's triangles that may light a pixel
static GLsizeiptr culledRoom = 0;      // bytes it holds
static std::vector<GLuint> culled;     // and the layer's, room for every instance's every triangle
static std::vector<GLsizei> culledEnds;  // where each instance's corners end in them
// What WebGL holds, so that a call is made only to change it.
static GLuint programInUse = 0;
static GLuint attributesOn = 0;  // attributes 0 to this (not included) are on
static bool instancesBound = false;  // the attributes from COLOUR up step once an instance
static GLuint arrayBound = 0, elementsBound = 0;  // the buffers bound to GL_ARRAY_BUFFER and GL_ELEMENT_ARRAY_BUFFER
static GLuint positionsFrom = 0;       // the vertex buffer the positions and normals are taken from
static bool coloursFromVertices = false;  // and whether the colours are too, not an instance's

static void attach(GLuint program, GLenum kind, const std::string& source)
{
    const GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    glAttachShader(program, shader);
    glDeleteShader(shader);
}

// The program of a kind: a loop over lights that are off or black, or a
// colour not taken, costs the software rasteriser as much as one that shows.
static Program makeProgram(int kind)
{
    const std::string head = "#version 300 es\n#define FLAT_SHADING " + std::to_string(kind >> FLAT_BIT & 1)
                             + "\n#define INSTANCED " + std::to_string(kind >> INSTANCED_BIT & 1) + "\n";
    Program p{glCreateProgram(), {}, ~0u};
    std::string eachLight = "#define EACH_LIGHT(f)";
    for (int k = 0; k < LIGHT_COUNT; ++k)
        if (kind >> k & 1)
            eachLight += " f(" + std::to_string(k) + ")";
    attach(p.name, GL_VERTEX_SHADER, head + eachLight + "\n" + VERTEX_SHADER);
    attach(p.name, GL_FRAGMENT_SHADER, head + FRAGMENT_SHADER);
    glLinkProgram(p.name);
    for (int u = 0; u < UNIFORM_COUNT; ++u)
        p.uniforms[u] = glGetUniformLocation(p.name, UNIFORM_NAMES[u]);
    return p;
}

// The lights that are on and add something: one whose ambient, diffuse and
// specular colours are all black adds nothing at any vertex.
static int lightsThatShow(const DrawState& d)
{
    int shown = 0;
    for (int k = 0; k < LIGHT_COUNT; ++k) {
        const Light& l = d.lights[k];
        const glm::vec3 black(0);
        if ((d.lightsOn >> k & 1) && (glm::vec3(l.ambient) != black || glm::vec3(l.diffuse) != black
                                      || glm::vec3(l.specular) != black))
            shown |= 1 << k;
    }
    return shown;
}

// The program for the draw state in use, its uniforms up to date.
static Program& prepare(const DrawState& d, unsigned version, bool instanced)
{
    const int kind = lightsThatShow(d) | d.flatShading << FLAT_BIT | int(instanced) << INSTANCED_BIT;
    auto found = programs.find(kind);
    if (found == programs.end())
        found = programs.emplace(kind, makeProgram(kind)).first;
    Program& p = found->second;
    if (programInUse != p.name)
        glUseProgram(programInUse = p.name);
    if (p.uploadedVersion != version) {
        glUniformMatrix4fv(p.uniforms[PROJECTION], 1, GL_FALSE, glm::value_ptr(d.projection));
        glUniform1i(p.uniforms[LIGHTING], d.lighting);
        glUniform1i(p.uniforms[COLOUR_MATERIAL], d.colourMaterial);
        glUniform4fv(p.uniforms[LIGHTS], 4 * LIGHT_COUNT, glm::value_ptr(d.lights[0].ambient));
        glUniform4fv(p.uniforms[MATERIAL], 4, glm::value_ptr(d.material.ambient));
        glUniform1f(p.uniforms[SHININESS], d.shininess);
        if (!instanced) {  // the batch's vertices are in eye coordinates already
            glUniformMatrix4fv(p.uniforms[MODELVIEW], 1, GL_FALSE, glm::value_ptr(glm::mat4(1)));
            glUniformMatrix3fv(p.uniforms[NORMAL_MATRIX], 1, GL_FALSE, glm::value_ptr(glm::mat3(1)));
        }
        if (d.depthTest)
            emscripten_glEnable(GL_DEPTH_TEST);  // for good: no program calls glDisable
        p.uploadedVersion = version;
    }
    return p;
}

static void bindArray(GLuint buffer)
{
    if (arrayBound != buffer)
        glBindBuffer(GL_ARRAY_BUFFER, arrayBound = buffer);
}

static void bindElements(GLuint buffer)
{
    if (elementsBound != buffer)
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, elementsBound = buffer);
}

// A buffer's contents from its start: written over where it has the room,
// which costs the page less than a new store of the same size; made anew
// where it has not.
static void fillBuffer(GLenum target, GLsizeiptr& room, std::span<const std::byte> bytes, GLenum usage)
{
    const GLsizeiptr size = GLsizeiptr(bytes.size());
    if (size <= room) {
        glBufferSubData(target, 0, size, bytes.data());
    } else {
        glBufferData(target, size, bytes.data(), usage);
        room = size;
    }
}

void fillMesh(Mesh& mesh, std::span<const Vertex> vertices, std::span<const GLuint> indices, GLenum usage)
{
    if (mesh.vertexBuffer == 0) {
        glGenBuffers(1, &mesh.vertexBuffer);
        glGenBuffers(1, &mesh.indexBuffer);
    }
    bindArray(mesh.vertexBuffer);
    fillBuffer(GL_ARRAY_BUFFER, mesh.vertexRoom, std::as_bytes(vertices), usage);
    bindElements(mesh.indexBuffer);
    fillBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indexRoom, std::as_bytes(indices), usage);
    mesh.indexCount = GLsizei(indices.size());
}

static const void* at(std::size_t offset) { return reinterpret_cast<const void*>(offset); }

// The attributes 0 to `count` (not included) on, the rest off; those from
// COLOUR up taken once a vertex or once an instance.
static void useAttributes(GLuint count, bool perInstance)
{
    for (; attributesOn < count; ++attributesOn)
        glEnableVertexAttribArray(attributesOn);
    for (; attributesOn > count; --attributesOn)
        glDisableVertexAttribArray(attributesOn - 1);
    if (instancesBound != perInstance) {
        for (GLuint a = COLOUR; a < count; ++a)
            glVertexAttribDivisor(a, perInstance);
        instancesBound = perInstance;
    }
}

// The mesh's positions and normals from its buffers, each vertex's colour
// from there too unless instances give theirs. An attribute keeps the buffer
// it was pointed at, through every new filling of that buffer, so the
// pointers are set again only when they are to come from another.
static void bindMesh(const Mesh& mesh, bool withColour)
{
    bindElements(mesh.indexBuffer);
    if (positionsFrom != mesh.vertexBuffer) {
        bindArray(positionsFrom = mesh.vertexBuffer);
        glVertexAttribPointer(POSITION, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(offsetof(Vertex, position)));
        glVertexAttribPointer(NORMAL, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(offsetof(Vertex, normal)));
        coloursFromVertices = false;
    }
    if (withColour && !coloursFromVertices) {
        bindArray(mesh.vertexBuffer);
        glVertexAttribPointer(COLOUR, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), at(offsetof(Vertex, colour)));
        coloursFromVertices = true;
    }
}

void drawMesh(const Mesh& mesh, const DrawState& state, unsigned version)
{
    prepare(state, version, false);
    useAttributes(INSTANCE_MODELVIEW, false);
    bindMesh(mesh, true);
    glDrawElements(mesh.kind, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
}

// The instances' attributes from their buffer, from instance `first` on.
static void bindInstances(std::size_t first)
{
    const std::size_t base = first * sizeof(Instance);
    bindArray(instanceBuffer);
    coloursFromVertices = false;
    glVertexAttribPointer(COLOUR, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Instance),
                          at(base + offsetof(Instance, colour)));
    for (GLuint c = 0; c < 4; ++c)
        glVertexAttribPointer(INSTANCE_MODELVIEW + c, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              at(base + offsetof(Instance, modelview) + c * sizeof(glm::vec4)));
    for (GLuint c = 0; c < 3; ++c)
        glVertexAttribPointer(INSTANCE_NORMAL_MATRIX + c, 3, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              at(base + offsetof(Instance, normalMatrix) + c * sizeof(glm::vec3)));
}

// Whether the mesh's triangles are culled before it is drawn: a large closed
// mesh under the depth test, where each pixel is sampled at its centre.
static bool culledFirst(const Mesh& mesh, const DrawState& state)
{
    return mesh.closed && state.depthTest && !layer.multisampled && mesh.indexCount >= CULLED_FROM
           && !mesh.corners.empty();
}

// Each instance as a draw of its own triangles that may light a pixel, in
// the order of the instances, as the one draw would take them.
static void drawCulled(const Mesh& mesh, const std::vector<Instance>& instances, const DrawState& state)
{
    const std::size_t room = instances.size() * mesh.corners.size();
    if (culled.size() < room)
        culled.resize(room);
    culledEnds.clear();
    GLuint* end = culled.data();
    for (const Instance& instance : instances) {
        end = keepLitTriangles(state.projection * instance.modelview, glm::vec2(layer.viewport), mesh.vertices,
                               mesh.corners, end);
        culledEnds.push_back(GLsizei(end - culled.data()));
    }
    if (end == culled.data())
        return;
    if (culledBuffer == 0)
        glGenBuffers(1, &culledBuffer);
    bindElements(culledBuffer);
    fillBuffer(GL_ELEMENT_ARRAY_BUFFER, culledRoom, std::as_bytes(std::span(culled.data(), end)), GL_STREAM_DRAW);
    GLsizei begin = 0;
    for (std::size_t i = 0; i < instances.size(); begin = culledEnds[i++]) {
        if (culledEnds[i] == begin)
            continue;
        bindInstances(i);
        glDrawElementsInstanced(mesh.kind, culledEnds[i] - begin, GL_UNSIGNED_INT, at(begin * sizeof(GLuint)), 1);
    }
}

void drawInstances(const Mesh& mesh, const std::vector<Instance>& instances, const DrawState& state,
                   unsigned version)
{
    prepare(state, version, true);
    useAttributes(ATTRIBUTE_END, true);
    bindMesh(mesh, false);
    if (instanceBuffer == 0)
        glGenBuffers(1, &instanceBuffer);
    bindArray(instanceBuffer);
    fillBuffer(GL_ARRAY_BUFFER, instanceRoom, std::as_bytes(std::span(instances)), GL_STREAM_DRAW);
    if (mesh.closed && state.depthTest)
        emscripten_glEnable(GL_CULL_FACE);
    if (culledFirst(mesh, state)) {
        drawCulled(mesh, instances, state);
    } else {
        bindInstances(0);
        glDrawElementsInstanced(mesh.kind, mesh.indexCount, GL_UNSIGNED_INT, nullptr, GLsizei(instances.size()));
    }
    glDisable(GL_CULL_FACE);
}
