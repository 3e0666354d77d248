// The GL state calls the programs make, kept in the shadow state for the
// parts that draw: the matrix stacks (the look-at and perspective matrices
// as GLU makes them), the current colour, the shade model, what is enabled,
// the lights and the material. None of them reaches the GL itself.
#include "web/layer/state.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <cmath>
#include <cstdio>
#include <cstdlib>

LayerState layer;

double canvasScale()
{
    return double(layer.viewportWidth) / layer.windowWidth;
}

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
    return layer.matrixMode == GL_PROJECTION ? layer.projectionStack : layer.modelview;
}

// Put `m` in place of the current matrix; the projection is part of the draw state.
static void setMatrix(const glm::mat4& m)
{
    currentStack().back() = m;
    if (layer.matrixMode == GL_PROJECTION)
        changeDraw().projection = m;
}

static void multiplyMatrix(const glm::mat4& m)
{
    setMatrix(currentStack().back() * m);
}

// The vector scaled to unit length in single precision, as GLU does; a zero
// vector stays zero.
static glm::vec3 unit(glm::vec3 v)
{
    const float length = std::sqrt(glm::dot(v, v));
    return length == 0 ? v : v / length;
}

static void setColour(float r, float g, float b)
{
    layer.colour = {r, g, b, 1};
}

static Light& lightOf(GLenum light, const char* call)
{
    if (light < GL_LIGHT0 || light >= GL_LIGHT0 + LIGHT_COUNT)
        refuse(call, light);
    return layer.draw.lights[light - GL_LIGHT0];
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
void glTranslatef(GLfloat x, GLfloat y, GLfloat z) { multiplyMatrix(glm::translate(glm::mat4(1), {x, y, z})); }

void glPopMatrix()
{
    if (currentStack().size() > 1) {
        currentStack().pop_back();
        setMatrix(currentStack().back());
    }
}

void gluPerspective(GLdouble fovy, GLdouble aspect, GLdouble zNear, GLdouble zFar)
{
    multiplyMatrix(glm::mat4(glm::perspective(glm::radians(fovy), aspect, zNear, zFar)));
}

// The eye at the origin looking down -Z at the centre, the up vector's
// projection along +Y: the rotation in single precision, then the eye moved.
void gluLookAt(GLdouble eyeX, GLdouble eyeY, GLdouble eyeZ, GLdouble centerX, GLdouble centerY, GLdouble centerZ,
               GLdouble upX, GLdouble upY, GLdouble upZ)
{
    const glm::vec3 forward = unit(glm::vec3(centerX - eyeX, centerY - eyeY, centerZ - eyeZ));
    const glm::vec3 side = unit(glm::cross(forward, glm::vec3(upX, upY, upZ)));
    const glm::vec3 up = glm::cross(side, forward);
    glm::mat4 view(1);
    for (int k = 0; k < 3; ++k) {
        view[k][0] = side[k];
        view[k][1] = up[k];
        view[k][2] = -forward[k];
    }
    multiplyMatrix(glm::translate(view, glm::vec3(-eyeX, -eyeY, -eyeZ)));
}

void glColor3f(GLfloat r, GLfloat g, GLfloat b) { setColour(r, g, b); }
void glColor3d(GLdouble r, GLdouble g, GLdouble b) { setColour(GLfloat(r), GLfloat(g), GLfloat(b)); }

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
        lightOf(cap, "glEnable").on = true;
}

// A position is kept in eye coordinates, under the modelview of the moment.
void glLightfv(GLenum light, GLenum pname, const GLfloat* params)
{
    Light& l = lightOf(light, "glLightfv");
    const glm::vec4 value = glm::make_vec4(params);
    changeDraw();
    if (pname == GL_AMBIENT)
        l.ambient = value;
    else if (pname == GL_DIFFUSE)
        l.diffuse = value;
    else if (pname == GL_SPECULAR)
        l.specular = value;
    else if (pname == GL_POSITION)
        l.position = layer.modelview.back() * value;
    else
        refuse("glLightfv", pname);
}

// Only the front material lights anything: two-sided lighting is never on.
void glMaterialfv(GLenum face, GLenum pname, const GLfloat* params)
{
    if (face == GL_BACK)
        return;
    DrawState& draw = changeDraw();
    if (pname == GL_SHININESS) {
        draw.shininess = params[0];
        return;
    }
    const glm::vec4 value = glm::make_vec4(params);
    if (pname == GL_AMBIENT || pname == GL_AMBIENT_AND_DIFFUSE)
        draw.ambient = value;
    if (pname == GL_DIFFUSE || pname == GL_AMBIENT_AND_DIFFUSE)
        draw.diffuse = value;
    if (pname == GL_SPECULAR)
        draw.specular = value;
    else if (pname == GL_EMISSION)
        draw.emission = value;
    else if (pname != GL_AMBIENT && pname != GL_DIFFUSE && pname != GL_AMBIENT_AND_DIFFUSE)
        refuse("glMaterialfv", pname);
}

}  // extern "C"
