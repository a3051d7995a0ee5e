/*
 * Builds, combines, inverts and takes apart 4x4 transforms stored column after column, so the
 * translation of an affine matrix sits in m[12] to m[14]. The builders start from the identity, or
 * from zeros for the perspective case, and overwrite the entries that differ. Points and
 * directions then go through one of the multiply methods, which differ in how they treat
 * translation and w. Inverse and determinant share one cofactor routine, and the rotation and
 * scale getters read back what TRS wrote into the first three columns.
 */
#include "engine/core/math/Matrix4x4.h"

#include <cmath>
#include <ostream>

#include "engine/core/math/Mathf.h"
#include "engine/core/math/VectorDetail.h"

namespace engine {

// Normalises first, because the products below give a pure rotation only for a unit quaternion.
// Each column is where one axis ends up. For 90 degrees about y, q is about (0, 0.707, 0, 0.707),
// so yy and wy are 0.5: r(0, 0) and r(2, 2) become 0, r(0, 2) becomes 1 and r(2, 0) becomes -1,
// which sends +z to +x.
Matrix4x4 Matrix4x4::Rotate(const Quaternion& rotation) {
    const Quaternion q = rotation.Normalized();
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Matrix4x4 r = Identity();
    r(0, 0) = 1.f - 2.f * (yy + zz);
    r(0, 1) = 2.f * (xy - wz);
    r(0, 2) = 2.f * (xz + wy);
    r(1, 0) = 2.f * (xy + wz);
    r(1, 1) = 1.f - 2.f * (xx + zz);
    r(1, 2) = 2.f * (yz - wx);
    r(2, 0) = 2.f * (xz - wy);
    r(2, 1) = 2.f * (yz + wx);
    r(2, 2) = 1.f - 2.f * (xx + yy);
    return r;
}

Matrix4x4 Matrix4x4::Translate(const Vector3& offset) {
    Matrix4x4 r = Identity();
    r.m[12] = offset.x;
    r.m[13] = offset.y;
    r.m[14] = offset.z;
    return r;
}

Matrix4x4 Matrix4x4::Scale(const Vector3& scale) {
    Matrix4x4 r = Identity();
    r.m[0] = scale.x;
    r.m[5] = scale.y;
    r.m[10] = scale.z;
    return r;
}

// Gives the same matrix as Translate * Rotate * Scale without the two full products.
Matrix4x4 Matrix4x4::TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    Matrix4x4 r = Rotate(rotation);
    // Scaling whole columns equals multiplying by a scale matrix on the right, so each factor acts
    // along the object's own axis before the rotation. Scaling rows instead would stretch along
    // the outer axes after it.
    for (int row = 0; row < 3; ++row) {
        r(row, 0) *= scale.x;
        r(row, 1) *= scale.y;
        r(row, 2) *= scale.z;
    }
    r.m[12] = position.x;
    r.m[13] = position.y;
    r.m[14] = position.z;
    return r;
}

// Maps the given box onto -1..1 on each axis. With left 0 and right 800, the x scale is 0.0025 and
// the offset -1, so x = 0 lands on -1 and x = 800 on 1. The two bounds of each pair must differ,
// since their difference is a divisor.
Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    Matrix4x4 r = Identity();
    r(0, 0) = 2.f / (right - left);
    r(1, 1) = 2.f / (top - bottom);
    // Negative because view space looks down -z: z = -zNear comes out as -1 and z = -zFar as 1.
    r(2, 2) = -2.f / (zFar - zNear);
    r(0, 3) = -(right + left) / (right - left);
    r(1, 3) = -(top + bottom) / (top - bottom);
    r(2, 3) = -(zFar + zNear) / (zFar - zNear);
    return r;
}

Matrix4x4 Matrix4x4::Perspective(float fovDegrees, float aspect, float zNear, float zFar) {
    // The field of view is the full vertical angle, so f is the cotangent of its half. At 90
    // degrees f is 1, and a point as high as it is deep lands on the top edge.
    const float f = 1.f / std::tan(fovDegrees * Mathf::Deg2Rad * 0.5f);
    // Starts from zeros, not the identity, because r(3, 3) has to stay 0 for w to depend on depth
    // alone.
    Matrix4x4 r;
    r(0, 0) = f / aspect;
    r(1, 1) = f;
    // These two entries set the depth curve. With zNear 1 and zFar 3 they are -2 and -3: z = -1
    // gives -1 over w = 1, so depth -1, and z = -3 gives 3 over w = 3, so depth 1.
    r(2, 2) = (zFar + zNear) / (zNear - zFar);
    r(2, 3) = 2.f * zFar * zNear / (zNear - zFar);
    // Copies -z into w, so the later divide by w shrinks things in proportion to their distance.
    r(3, 2) = -1.f;
    return r;
}

// Local +z faces the target, and the result maps local space to the outer space. If both points
// coincide, LookRotation answers the identity and only the translation is left.
Matrix4x4 Matrix4x4::LookAt(const Vector3& from, const Vector3& to, const Vector3& up) {
    return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::One());
}

// In a product A * B applied to a vector, B acts first. The sums go into a separate matrix, so
// assigning the result back to an operand is fine.
Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 r;
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row) {
            float sum = 0.f;
            for (int k = 0; k < 4; ++k) sum += (*this)(row, k) * o(k, col);
            r(row, col) = sum;
        }
    return r;
}

Vector4 Matrix4x4::operator*(const Vector4& v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12] * v.w, m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13] * v.w,
            m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14] * v.w, m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15] * v.w};
}

namespace {

// Cofactor expansion in double; fills `adjugate` (column-major) and answers the determinant.
double Adjugate(const float* a, double* inv) {
    // Each entry is a signed 3x3 minor, already written to its transposed place, so dividing by
    // the determinant gives the inverse directly. Casting the first factor makes the whole product
    // run in double, which limits the loss when the six terms nearly cancel.
    inv[0] = double(a[5]) * a[10] * a[15] - double(a[5]) * a[11] * a[14] - double(a[9]) * a[6] * a[15] +
             double(a[9]) * a[7] * a[14] + double(a[13]) * a[6] * a[11] - double(a[13]) * a[7] * a[10];
    inv[4] = -double(a[4]) * a[10] * a[15] + double(a[4]) * a[11] * a[14] + double(a[8]) * a[6] * a[15] -
             double(a[8]) * a[7] * a[14] - double(a[12]) * a[6] * a[11] + double(a[12]) * a[7] * a[10];
    inv[8] = double(a[4]) * a[9] * a[15] - double(a[4]) * a[11] * a[13] - double(a[8]) * a[5] * a[15] +
             double(a[8]) * a[7] * a[13] + double(a[12]) * a[5] * a[11] - double(a[12]) * a[7] * a[9];
    inv[12] = -double(a[4]) * a[9] * a[14] + double(a[4]) * a[10] * a[13] + double(a[8]) * a[5] * a[14] -
              double(a[8]) * a[6] * a[13] - double(a[12]) * a[5] * a[10] + double(a[12]) * a[6] * a[9];
    inv[1] = -double(a[1]) * a[10] * a[15] + double(a[1]) * a[11] * a[14] + double(a[9]) * a[2] * a[15] -
             double(a[9]) * a[3] * a[14] - double(a[13]) * a[2] * a[11] + double(a[13]) * a[3] * a[10];
    inv[5] = double(a[0]) * a[10] * a[15] - double(a[0]) * a[11] * a[14] - double(a[8]) * a[2] * a[15] +
             double(a[8]) * a[3] * a[14] + double(a[12]) * a[2] * a[11] - double(a[12]) * a[3] * a[10];
    inv[9] = -double(a[0]) * a[9] * a[15] + double(a[0]) * a[11] * a[13] + double(a[8]) * a[1] * a[15] -
             double(a[8]) * a[3] * a[13] - double(a[12]) * a[1] * a[11] + double(a[12]) * a[3] * a[9];
    inv[13] = double(a[0]) * a[9] * a[14] - double(a[0]) * a[10] * a[13] - double(a[8]) * a[1] * a[14] +
              double(a[8]) * a[2] * a[13] + double(a[12]) * a[1] * a[10] - double(a[12]) * a[2] * a[9];
    inv[2] = double(a[1]) * a[6] * a[15] - double(a[1]) * a[7] * a[14] - double(a[5]) * a[2] * a[15] +
             double(a[5]) * a[3] * a[14] + double(a[13]) * a[2] * a[7] - double(a[13]) * a[3] * a[6];
    inv[6] = -double(a[0]) * a[6] * a[15] + double(a[0]) * a[7] * a[14] + double(a[4]) * a[2] * a[15] -
             double(a[4]) * a[3] * a[14] - double(a[12]) * a[2] * a[7] + double(a[12]) * a[3] * a[6];
    inv[10] = double(a[0]) * a[5] * a[15] - double(a[0]) * a[7] * a[13] - double(a[4]) * a[1] * a[15] +
              double(a[4]) * a[3] * a[13] + double(a[12]) * a[1] * a[7] - double(a[12]) * a[3] * a[5];
    inv[14] = -double(a[0]) * a[5] * a[14] + double(a[0]) * a[6] * a[13] + double(a[4]) * a[1] * a[14] -
              double(a[4]) * a[2] * a[13] - double(a[12]) * a[1] * a[6] + double(a[12]) * a[2] * a[5];
    inv[3] = -double(a[1]) * a[6] * a[11] + double(a[1]) * a[7] * a[10] + double(a[5]) * a[2] * a[11] -
             double(a[5]) * a[3] * a[10] - double(a[9]) * a[2] * a[7] + double(a[9]) * a[3] * a[6];
    inv[7] = double(a[0]) * a[6] * a[11] - double(a[0]) * a[7] * a[10] - double(a[4]) * a[2] * a[11] +
             double(a[4]) * a[3] * a[10] + double(a[8]) * a[2] * a[7] - double(a[8]) * a[3] * a[6];
    inv[11] = -double(a[0]) * a[5] * a[11] + double(a[0]) * a[7] * a[9] + double(a[4]) * a[1] * a[11] -
              double(a[4]) * a[3] * a[9] - double(a[8]) * a[1] * a[7] + double(a[8]) * a[3] * a[5];
    inv[15] = double(a[0]) * a[5] * a[10] - double(a[0]) * a[6] * a[9] - double(a[4]) * a[1] * a[10] +
              double(a[4]) * a[2] * a[9] + double(a[8]) * a[1] * a[6] - double(a[8]) * a[2] * a[5];
    // The first column of the source times the first row of the adjugate. It reads inv, so the
    // entries above must be filled first.
    return double(a[0]) * inv[0] + double(a[1]) * inv[4] + double(a[2]) * inv[8] + double(a[3]) * inv[12];
}

}  // namespace

Matrix4x4 Matrix4x4::Inverse() const {
    double inv[16];
    const double det = Adjugate(m, inv);
    // The zero test is exact, so a nearly singular matrix is still inverted and can give very
    // large entries. NaN or infinity in the determinant also ends here.
    if (det == 0.0 || !std::isfinite(det)) return Zero();
    Matrix4x4 r;
    // Divides in double and narrows last. For a scale of (2, 4, 5) the determinant is 40 and
    // inv[0] is 20, which gives 0.5.
    for (int i = 0; i < 16; ++i) r.m[i] = static_cast<float>(inv[i] / det);
    return r;
}

// Narrowing to float can turn a tiny determinant into 0: a uniform scale of 1e-16 gives about
// 1e-48, yet Inverse() still works on it in double.
float Matrix4x4::Determinant() const {
    double inv[16];
    return static_cast<float>(Adjugate(m, inv));
}

Matrix4x4 Matrix4x4::Transpose() const {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) r(col, row) = (*this)(row, col);
    return r;
}

// The divide matters for projections. For a TRS matrix w comes out as 1 and the result matches
// MultiplyPoint3x4().
Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
    const Vector4 h = *this * Vector4(p, 1.f);
    // A point at infinity (w == 0) keeps its undivided coordinates rather than turning into inf/NaN.
    if (h.w == 0.f) return {h.x, h.y, h.z};
    return {h.x / h.w, h.y / h.w, h.z / h.w};
}

// Saves the w row and the divide, so it matches MultiplyPoint() only when the bottom row is 0, 0,
// 0, 1.
Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

// Leaves out the fourth column, as if w were 0. Scale still applies, so a unit direction may not
// stay unit length.
Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

Vector4 Matrix4x4::GetColumn(int index) const {
    // Must run before m is read, since column 4 would start past the end of the array.
    detail::CheckComponentIndex(index, 4, "column");
    return {m[index * 4], m[index * 4 + 1], m[index * 4 + 2], m[index * 4 + 3]};
}

void Matrix4x4::SetColumn(int index, const Vector4& column) {
    detail::CheckComponentIndex(index, 4, "column");
    m[index * 4] = column.x;
    m[index * 4 + 1] = column.y;
    m[index * 4 + 2] = column.z;
    m[index * 4 + 3] = column.w;
}

Vector4 Matrix4x4::GetRow(int index) const {
    detail::CheckComponentIndex(index, 4, "row");
    // A row is spread through the array with a stride of 4, unlike a column, which is contiguous.
    return {m[index], m[4 + index], m[8 + index], m[12 + index]};
}

void Matrix4x4::SetRow(int index, const Vector4& row) {
    detail::CheckComponentIndex(index, 4, "row");
    m[index] = row.x;
    m[4 + index] = row.y;
    m[8 + index] = row.z;
    m[12 + index] = row.w;
}

// TRS multiplies unit columns by the scale, so the column lengths give it back without its sign: a
// scale of -2 reads as 2.
Vector3 Matrix4x4::GetLossyScale() const {
    return {Vector3(m[0], m[1], m[2]).Magnitude(), Vector3(m[4], m[5], m[6]).Magnitude(),
            Vector3(m[8], m[9], m[10]).Magnitude()};
}

// LookRotation normalises the z column and rebuilds x from a cross product, which removes the
// scale. The x column is never read, so mirroring along x alone does not show in the result.
Quaternion Matrix4x4::GetRotation() const {
    const Vector3 forward(m[8], m[9], m[10]);
    const Vector3 up(m[4], m[5], m[6]);
    return Quaternion::LookRotation(forward, up);
}

std::string Matrix4x4::ToString() const {
    std::string out;
    for (int row = 0; row < 4; ++row) {
        out += detail::FormatComponents({(*this)(row, 0), (*this)(row, 1), (*this)(row, 2), (*this)(row, 3)}, 5);
        out += '\n';
    }
    return out;
}

std::ostream& operator<<(std::ostream& os, const Matrix4x4& matrix) {
    return os << matrix.ToString();
}

}  // namespace engine
