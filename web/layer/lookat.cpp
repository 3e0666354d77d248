// gluLookAt for the web, where the emulation's own leaves the matrix as it
// was: the viewing transform that puts the eye at the origin looking down -Z
// at the centre, with the up vector's projection pointing along +Y,
// multiplied onto the current matrix.
#include <GL/gl.h>

#include <cmath>

// A three-component vector, double precision.
struct Vec3 {
    double x, y, z;
};

static Vec3 minus(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
static Vec3 cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
static double dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// The vector scaled to unit length; a zero vector stays zero.
static Vec3 unit(Vec3 v)
{
    const double length = std::sqrt(dot(v, v));
    return length == 0 ? v : Vec3{v.x / length, v.y / length, v.z / length};
}

extern "C" void __wrap_gluLookAt(GLdouble eyeX, GLdouble eyeY, GLdouble eyeZ, GLdouble centerX, GLdouble centerY,
                                 GLdouble centerZ, GLdouble upX, GLdouble upY, GLdouble upZ)
{
    const Vec3 eye = {eyeX, eyeY, eyeZ};
    const Vec3 forward = unit(minus({centerX, centerY, centerZ}, eye));
    const Vec3 side = unit(cross(forward, {upX, upY, upZ}));
    const Vec3 up = cross(side, forward);
    // Column-major: the rows of the rotation are side, up and -forward, then
    // the eye moved to the origin.
    const GLdouble m[16] = {
        side.x, up.x, -forward.x, 0,
        side.y, up.y, -forward.y, 0,
        side.z, up.z, -forward.z, 0,
        -dot(side, eye), -dot(up, eye), dot(forward, eye), 1,
    };
    glMultMatrixd(m);
}
