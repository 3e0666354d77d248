// The GL state calls the programs make, kept in the shadow state for the
// parts that draw: the matrix stacks (the look-at and perspective matrices
// as GLU makes them), the current colour, the shade model, what is enabled,
// the lights and the material. None of them reaches WebGL itself.
#include "web/layer/state.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <cstdio>
#include <cstdlib>

LayerState layer;

void refuse(const char* call, unsigned value)
{
    std::fprintf(stderr, "web layer: %s 0x%04x is not drawn on the web\n", call, value);
    std::abort();
}

// A change of how later draws come out.
static DrawState& changeDraw()
{
    ++layer.drawVersion;
    return layer.draw;
}

static std::vector<glm::mat4>& currentStack()
{
    return layer.matrixMode == GL_PROJECTION ? layer.projection : layer.modelview;
}

// Put `m` in place of the current matrix; the projection is part of the draw state.
static void setMatrix(const glm::mat4& m)
{
    currentStack().back() = m;
    if (layer.matrixMode == GL_PROJECTION)
        changeDraw().projection = m;
}

// The vector at unit length in single precision, as GLU makes it; zero stays zero.
static glm::vec3 unit(glm::vec3 v)
{
    const float length = glm::length(v);
    return length == 0 ? v : v / length;
}

static GLenum lightIndex(GLenum light, const char* call)
{
    if (light < GL_LIGHT0 || light >= GL_LIGHT0 + LIGHT_COUNT)
        refuse(call, light);
    return light - GL_LIGHT0;
}

extern "C" {

void glMatrixMode(GLenum mode)
{
    if (mode != GL_MODELVIEW && mode != GL_PROJECTION)
        refuse("glMatrixMode", mode);
    layer.matrixMode = mode;
}

void glLoadIdentity() { setMatrix(glm::mat4(1)); }
void glPushMatrix() { currentStack().push_back(currentStack().back()); }
void glTranslatef(GLfloat x, GLfloat y, GLfloat z) { setMatrix(glm::translate(currentStack().back(), {x, y, z})); }

void glPopMatrix()
{
    if (currentStack().size() > 1)
        currentStack().pop_back();
    setMatrix(currentStack().back());
}

void gluPerspective(GLdouble fovy, GLdouble aspect, GLdouble zNear, GLdouble zFar)
{
    setMatrix(currentStack().back() * glm::mat4(glm::perspective(glm::radians(fovy), aspect, zNear, zFar)));
}

// The eye at the origin looking down -Z at the centre, the up vector's
// projection along +Y: the rotation in single precision, then the eye moved.
void gluLookAt(GLdouble eyeX, GLdouble eyeY, GLdouble eyeZ, GLdouble centerX, GLdouble centerY, GLdouble centerZ,
               GLdouble upX, GLdouble upY, GLdouble upZ)
{
    const glm::vec3 forward = unit(glm::vec3(centerX - eyeX, centerY - eyeY, centerZ - eyeZ));
    const glm::vec3 side = unit(glm::cross(forward, glm::vec3(upX, upY, upZ)));
    const glm::vec3 up = glm::cross(side, forward);
    const glm::mat4 rotation(glm::transpose(glm::mat3(side, up, -forward)));
    setMatrix(glm::translate(currentStack().back() * rotation, glm::vec3(-eyeX, -eyeY, -eyeZ)));
}

void glShadeModel(GLenum mode)
{
    if (mode != GL_FLAT && mode != GL_SMOOTH)
        refuse("glShadeModel", mode);
    changeDraw().flatShading = mode == GL_FLAT;
}

void glEnable(GLenum cap)
{
    DrawState& draw = changeDraw();
    if (cap == GL_LIGHTING)
        draw.lighting = true;
    else if (cap == GL_COLOR_MATERIAL)
        draw.colourMaterial = true;
    else if (cap == GL_DEPTH_TEST)
        draw.depthTest = true;
    else
        draw.lightsOn |= 1 << lightIndex(cap, "glEnable");
}

// A position is kept in eye coordinates, under the modelview of the moment.
void glLightfv(GLenum light, GLenum pname, const GLfloat* params)
{
    Light& l = changeDraw().lights[lightIndex(light, "glLightfv")];
    glm::vec4* fields[] = {&l.ambient, &l.diffuse, &l.specular, &l.position};
    if (pname < GL_AMBIENT || pname > GL_POSITION)
        refuse("glLightfv", pname);
    *fields[pname - GL_AMBIENT] = pname == GL_POSITION ? layer.modelview.back() * glm::make_vec4(params)
                                                       : glm::make_vec4(params);
}

// The back material lights nothing; the programs never set an emission.
void glMaterialfv(GLenum face, GLenum pname, const GLfloat* params)
{
    if (face == GL_BACK)
        return;
    Material& m = changeDraw().material;
    switch (pname) {
    case GL_AMBIENT: m.ambient = glm::make_vec4(params); break;
    case GL_DIFFUSE: m.diffuse = glm::make_vec4(params); break;
    case GL_SPECULAR: m.specular = glm::make_vec4(params); break;
    case GL_SHININESS: layer.draw.shininess = params[0]; break;
    default: refuse("glMaterialfv", pname);
    }
}

}  // extern "C"
