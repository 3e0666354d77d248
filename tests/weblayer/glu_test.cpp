// The layer's look-at and perspective matrices against Mesa's GLU itself:
// libGLU is loaded and its gluLookAt and gluPerspective run onto a matrix
// that this test keeps in place of the GL's, in single precision as the GL
// keeps it, beside the layer's own on its shadow state.
#include <gtest/gtest.h>

#include <GL/glu.h>
#include <dlfcn.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "web/layer/state.h"

namespace {

constexpr char GLU_LIBRARY[] = "libGLU.so.1";
constexpr float TOLERANCE = 2e-6f;  // of each element, relative to the largest of the matrix

glm::mat4 mesaMatrix;  // where Mesa's GLU multiplies its matrices

using LookAt = void (*)(GLdouble, GLdouble, GLdouble, GLdouble, GLdouble, GLdouble, GLdouble, GLdouble, GLdouble);
using Perspective = void (*)(GLdouble, GLdouble, GLdouble, GLdouble);

template <typename F>
F fromGLU(const char* name)
{
    void* glu = dlopen(GLU_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    EXPECT_NE(glu, nullptr) << dlerror();
    return glu != nullptr ? reinterpret_cast<F>(dlsym(glu, name)) : nullptr;
}

void expectSameMatrix(const glm::mat4& layerMatrix, const glm::mat4& mesa)
{
    float largest = 1;
    for (int k = 0; k < 16; ++k)
        largest = std::max(largest, std::fabs(glm::value_ptr(mesa)[k]));
    for (int k = 0; k < 16; ++k)
        EXPECT_NEAR(glm::value_ptr(layerMatrix)[k], glm::value_ptr(mesa)[k], TOLERANCE * largest)
            << "element " << k << " (column " << k / 4 << ", row " << k % 4 << ")";
}

// The layer's shadow modelview, from the identity.
glm::mat4 layerModelview()
{
    layer = LayerState{};
    return layer.modelview.back();
}

struct LookAtCase {
    const char* name;
    double eye[3], centre[3], up[3];
};

const LookAtCase LOOK_AT_CASES[] = {
    {"on +Z, up +Y", {0, 0, 400}, {0, 0, 0}, {0, 1, 0}},
    {"about Y", {283.4, 0, 282.9}, {0, 0, 0}, {0, 1, 0}},
    {"about X, up leading", {0, -49.2, 88.7}, {0, 0, 0}, {0, -0.871, 0.491}},
    {"about Z, raised", {31.5, -77.1, 5}, {0, 0, 0}, {0.926, 0.378, 0}},
    {"off centre, slanted up", {3, -4, 12}, {1, 2, -3}, {0.2, 1, 0.1}},
    {"the eye at the centre", {0, 0, 0}, {0, 0, 0}, {0, 1, 0}},
    {"looking along the up vector", {0, 50, 0}, {0, 0, 0}, {0, 1, 0}},
};

TEST(Glu, LookAtAsMesaMakesIt)
{
    const LookAt mesaLookAt = fromGLU<LookAt>("gluLookAt");
    ASSERT_NE(mesaLookAt, nullptr);
    for (const LookAtCase& c : LOOK_AT_CASES) {
        SCOPED_TRACE(c.name);
        mesaMatrix = glm::mat4(1);
        mesaLookAt(c.eye[0], c.eye[1], c.eye[2], c.centre[0], c.centre[1], c.centre[2], c.up[0], c.up[1], c.up[2]);
        layerModelview();
        gluLookAt(c.eye[0], c.eye[1], c.eye[2], c.centre[0], c.centre[1], c.centre[2], c.up[0], c.up[1], c.up[2]);
        expectSameMatrix(layer.modelview.back(), mesaMatrix);
    }
}

TEST(Glu, LookAtMultipliesOntoTheCurrentMatrix)
{
    const LookAt mesaLookAt = fromGLU<LookAt>("gluLookAt");
    ASSERT_NE(mesaLookAt, nullptr);
    mesaMatrix = glm::translate(glm::mat4(1), {1, 2, 3});
    mesaLookAt(3, -4, 12, 0, 0, 0, 0, 1, 0);
    layerModelview();
    glTranslatef(1, 2, 3);
    gluLookAt(3, -4, 12, 0, 0, 0, 0, 1, 0);
    expectSameMatrix(layer.modelview.back(), mesaMatrix);
}

TEST(Glu, PerspectiveAsMesaMakesIt)
{
    const Perspective mesaPerspective = fromGLU<Perspective>("gluPerspective");
    ASSERT_NE(mesaPerspective, nullptr);
    const double lenses[][4] = {{90, 1, 0.1, 2000}, {90, 1, 0.1, 200}, {45, 1.6, 1, 50}};
    for (const auto& lens : lenses) {
        mesaMatrix = glm::mat4(1);
        mesaPerspective(lens[0], lens[1], lens[2], lens[3]);
        layerModelview();
        glMatrixMode(GL_PROJECTION);
        gluPerspective(lens[0], lens[1], lens[2], lens[3]);
        expectSameMatrix(layer.projection.back(), mesaMatrix);
        EXPECT_EQ(layer.draw.projection, layer.projection.back()) << "the draws' projection follows";
    }
}

}  // namespace

// The GL's matrix calls that Mesa's GLU makes, on the test's matrix.
extern "C" {
void glMultMatrixf(const GLfloat* m) { mesaMatrix = mesaMatrix * glm::make_mat4(m); }
void glMultMatrixd(const GLdouble* m) { mesaMatrix = mesaMatrix * glm::mat4(glm::make_mat4(m)); }
void glTranslated(GLdouble x, GLdouble y, GLdouble z) { mesaMatrix = glm::translate(mesaMatrix, glm::vec3(x, y, z)); }
}
