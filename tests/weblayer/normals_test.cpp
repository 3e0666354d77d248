// The normal matrix against the inverse transpose of the modelview's upper
// 3x3, found here by Gauss-Jordan elimination: the same directions, a
// positive scale (so that normals keep their side, mirrored or not).
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>

#include "web/layer/layer.h"

namespace {

constexpr int MATRICES = 2000;        // random modelviews tried
constexpr double DIRECTION_TOLERANCE = 1e-4;  // of a unit vector, after single-precision cofactors

using Matrix3 = std::array<std::array<double, 3>, 3>;  // [row][column]

// The inverse by Gauss-Jordan elimination with partial pivoting.
Matrix3 inverse(Matrix3 a)
{
    Matrix3 inv = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    for (int col = 0; col < 3; ++col) {
        int pivot = col;
        for (int r = col + 1; r < 3; ++r)
            if (std::fabs(a[r][col]) > std::fabs(a[pivot][col]))
                pivot = r;
        std::swap(a[col], a[pivot]);
        std::swap(inv[col], inv[pivot]);
        const double p = a[col][col];
        for (int k = 0; k < 3; ++k) {
            a[col][k] /= p;
            inv[col][k] /= p;
        }
        for (int r = 0; r < 3; ++r) {
            if (r == col)
                continue;
            const double f = a[r][col];
            for (int k = 0; k < 3; ++k) {
                a[r][k] -= f * a[col][k];
                inv[r][k] -= f * inv[col][k];
            }
        }
    }
    return inv;
}

double determinant(const Matrix3& a)
{
    return a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) - a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0])
        + a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
}

std::array<double, 3> unit(std::array<double, 3> v)
{
    const double length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    return {v[0] / length, v[1] / length, v[2] / length};
}

TEST(NormalMatrix, IsTheInverseTransposeUpToAPositiveScale)
{
    std::mt19937 random(99);
    std::uniform_real_distribution<double> entry(-3, 3);
    int mirrored = 0;
    for (int n = 0; n < MATRICES; ++n) {
        GLfloat modelview[16] = {};
        Matrix3 upper;
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col) {
                const GLfloat value = GLfloat(entry(random));
                modelview[col * 4 + row] = value;  // column-major
                upper[row][col] = value;
            }
        modelview[12] = 5;  // a translation, which normals ignore
        modelview[15] = 1;
        const double det = determinant(upper);
        if (std::fabs(det) < 0.5)
            continue;  // nearly singular: single precision says little
        mirrored += det < 0;
        GLfloat normal[9];
        normalMatrix(modelview, normal);
        const Matrix3 inv = inverse(upper);
        const std::array<double, 3> v = unit({entry(random), entry(random), entry(random)});
        std::array<double, 3> expected{}, got{};
        for (int r = 0; r < 3; ++r)
            for (int k = 0; k < 3; ++k) {
                expected[r] += inv[k][r] * v[k];      // inverse transpose
                got[r] += normal[k * 3 + r] * v[k];   // as the batch applies it
            }
        const double scale = (got[0] * expected[0] + got[1] * expected[1] + got[2] * expected[2]);
        ASSERT_GT(scale, 0) << "the normal turned to the other side, matrix " << n;
        const std::array<double, 3> e = unit(expected), g = unit(got);
        for (int r = 0; r < 3; ++r)
            ASSERT_NEAR(g[r], e[r], DIRECTION_TOLERANCE) << "matrix " << n << ", component " << r;
    }
    EXPECT_GT(mirrored, 0) << "no mirroring matrix was tried";
}

}  // namespace
