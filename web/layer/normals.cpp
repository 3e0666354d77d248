// The normal matrix of a modelview, from the cofactors of its upper 3x3: no
// division, so a matrix that scales the scene down keeps its normals' precision.
#include "web/layer/layer.h"

// The cofactors of the upper 3x3, signed so that normals keep their side.
void normalMatrix(const GLfloat m[16], GLfloat n[9])
{
    const GLfloat a = m[0], b = m[4], c = m[8], d = m[1], e = m[5], f = m[9], g = m[2], h = m[6], i = m[10];
    const GLfloat cof[9] = {e * i - f * h, f * g - d * i, d * h - e * g,
                            c * h - b * i, a * i - c * g, b * g - a * h,
                            b * f - c * e, c * d - a * f, a * e - b * d};
    const GLfloat det = a * cof[0] + b * cof[1] + c * cof[2];
    const GLfloat sign = det < 0 ? -1.0f : 1.0f;
    // Column-major, as the GL's matrices: component r of the eye normal is the
    // sum over k of cofactor (r, k) times component k of the normal.
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 3; ++k)
            n[r * 3 + k] = sign * cof[k * 3 + r];
}
