/*
 * Provides the vector, quaternion, matrix, colour and scalar arithmetic. Angles pass in and out in
 * degrees and become radians only around the trigonometric calls. Quaternions and matrices act on
 * column vectors, so in a product the right-hand factor applies first, and matrices are stored
 * column by column. Euler conversion, look rotations and the perspective matrix agree on +Z as
 * forward. Degenerate input such as a zero-length direction gets a fixed fallback instead of a
 * division by zero.
 */
#include "platform/core/math.h"

#include <algorithm>
#include <iterator>
#include <limits>

namespace rf {

float angleBetween(Vec3 a, Vec3 b) {
    const float denom = std::sqrt(a.sqrLength() * b.sqrLength());
    if (denom < 1e-15f) {
        return 0.0f;
    }
    // Rounding can push the cosine slightly past 1, where acos would return NaN, hence the clamp.
    return std::acos(clamp(dot(a, b) / denom, -1.0f, 1.0f)) * kRadToDeg;
}

Vec3 lerp(Vec3 a, Vec3 b, float t) {
    return lerpUnclamped(a, b, clamp01(t));
}
Vec3 lerpUnclamped(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * t;
}

Vec3 moveTowards(Vec3 current, Vec3 target, float maxDelta) {
    const Vec3 delta = target - current;
    const float dist = delta.length();
    // The zero test matters when maxDelta is negative: without it, equal points would divide by
    // zero.
    if (dist <= maxDelta || dist == 0.0f) {
        return target;
    }
    return current + delta / dist * maxDelta;
}

// Dividing by the squared length means the normal need not be a unit vector. For v (1, 2, 3) and
// normal (0, 2, 0), the dot product and squared length are both 4, so (0, 2, 0) is removed and (1,
// 0, 3) remains.
Vec3 projectOnPlane(Vec3 v, Vec3 planeNormal) {
    const float sqr = planeNormal.sqrLength();
    if (sqr < 1e-15f) {
        return v;
    }
    return v - planeNormal * (dot(v, planeNormal) / sqr);
}

Quat Quat::angleAxis(float angleDeg, Vec3 axis) {
    const Vec3 n = axis.normalized();
    if (n == Vec3::zero()) {
        return identity();
    }
    // A quaternion stores the sine and cosine of half the angle, so 180 degrees about Y gives
    // about (0, 1, 0, 0).
    const float half = angleDeg * kDegToRad * 0.5f;
    const float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

// The rightmost factor acts first: roll about Z, then pitch about X, then yaw about Y.
// eulerAngles() relies on this order to undo it.
Quat Quat::euler(Vec3 e) {
    return angleAxis(e.y, Vec3::up()) * angleAxis(e.x, Vec3::right()) *
           angleAxis(e.z, Vec3::forward());
}

Quat Quat::operator*(Quat o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

// Expects a unit quaternion, and needs just two cross products. For 90 degrees about Y and v (0,
// 0, 1), t is about (1.414, 0, 0); t * w adds (1, 0, 0) and the last term adds (0, 0, -1), giving
// (1, 0, 0).
Vec3 Quat::operator*(Vec3 v) const {
    const Vec3 u{x, y, z};
    const Vec3 t = cross(u, v) * 2.0f;
    return v + t * w + cross(u, t);
}

Quat Quat::normalized() const {
    const float len = std::sqrt(x * x + y * y + z * z + w * w);
    if (len < 1e-12f) {
        return identity();
    }
    return {x / len, y / len, z / len, w / len};
}

// Recovers the angles from where the rotation sends the three axes. Roll does not move the forward
// axis, so pitch and yaw come from f alone: f.y is minus the sine of the pitch.
Vec3 Quat::eulerAngles() const {
    const Quat q = normalized();
    const Vec3 f = q * Vec3::forward();
    const Vec3 r = q * Vec3::right();
    const Vec3 u = q * Vec3::up();
    float ex, ey, ez;
    // Within about 0.26 degrees of vertical, the inputs to the yaw and roll arctangents shrink
    // towards zero and rounding would dominate them.
    if (std::abs(f.y) > 0.99999f) {
        // Looking straight up or down: roll and yaw share one axis; put it all in yaw.
        ex = f.y < 0 ? 90.0f : -90.0f;
        ez = 0.0f;
        ey = std::atan2(-r.z, r.x) * kRadToDeg;
    } else {
        ex = std::asin(clamp(-f.y, -1.0f, 1.0f)) * kRadToDeg;
        ey = std::atan2(f.x, f.z) * kRadToDeg;
        // Both r.y and u.y carry the cosine of the pitch as a factor, which is positive here and
        // cancels in atan2.
        ez = std::atan2(r.y, u.y) * kRadToDeg;
    }
    return {wrapDegrees(ex), wrapDegrees(ey), wrapDegrees(ez)};
}

float dot(Quat a, Quat b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

float angleBetween(Quat a, Quat b) {
    // q and -q are the same rotation, so the sign of the dot product is dropped.
    const float d = std::min(std::abs(dot(a.normalized(), b.normalized())), 1.0f);
    // The dot product is the cosine of half the angle, hence the factor 2. The cutoff makes
    // differences below about 0.16 degrees count as zero.
    return d > 1.0f - 1e-6f ? 0.0f : 2.0f * std::acos(d) * kRadToDeg;
}

// Builds an orthonormal frame around forward and converts it to a quaternion. The up vector is
// only a hint: the final up is recomputed to be perpendicular to forward.
Quat Quat::lookRotation(Vec3 forward, Vec3 up) {
    const Vec3 f = forward.normalized();
    if (f == Vec3::zero()) {
        return identity();
    }
    Vec3 r = cross(up, f).normalized();
    if (r == Vec3::zero()) {
        // Forward parallel to up: keep world X as right, as a camera tilting past the pole would.
        r = cross(f.y >= 0 ? Vec3::back() : Vec3::forward(), f).normalized();
        // Reached when forward lies along Z and up is parallel to it, since the cross product with
        // the Z axis is then zero too.
        if (r == Vec3::zero()) {
            r = cross(Vec3::up(), f).normalized();
        }
    }
    const Vec3 u = cross(f, r);
    // Rotation matrix with columns r, u, f.
    const float m00 = r.x, m01 = u.x, m02 = f.x;
    const float m10 = r.y, m11 = u.y, m12 = f.y;
    const float m20 = r.z, m21 = u.z, m22 = f.z;
    const float trace = m00 + m11 + m22;
    Quat q;
    // Each branch divides by four times one component of the quaternion, chosen to be large so
    // that s stays well away from zero. No rotation has trace 3, so s is 4 and w is 1. A half turn
    // about Y has trace -1 and takes the m11 branch, where s is 4 and y is 1.
    if (trace > 0) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

Quat Quat::fromToRotation(Vec3 from, Vec3 to) {
    const Vec3 a = from.normalized();
    const Vec3 b = to.normalized();
    if (a == Vec3::zero() || b == Vec3::zero()) {
        return identity();
    }
    const float d = dot(a, b);
    // For opposite vectors the cross product and 1 + d both vanish, and any perpendicular axis
    // will do. X is crossed with a first; Y steps in when a lies along X.
    if (d < -0.999999f) {
        Vec3 axis = cross(Vec3::right(), a);
        if (axis.sqrLength() < 1e-6f) {
            axis = cross(Vec3::up(), a);
        }
        return angleAxis(180.0f, axis);
    }
    // The cross product and 1 + d form the half-angle quaternion up to a scale that normalizing
    // removes. From X to Y this is (0, 0, 1, 1), which becomes 90 degrees about Z.
    const Vec3 c = cross(a, b);
    return Quat{c.x, c.y, c.z, 1.0f + d}.normalized();
}

// Expects unit quaternions, since the dot product is used directly as a cosine.
Quat Quat::slerp(Quat a, Quat b, float t) {
    t = clamp01(t);
    float d = dot(a, b);
    // Negating b keeps its rotation but makes the blend take the shorter way round.
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // The sine of theta nears zero for close rotations, so a straight blend replaces the division.
    if (d > 0.9995f) {
        return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                    a.w + (b.w - a.w) * t}
            .normalized();
    }
    const float theta = std::acos(d);
    const float s = std::sin(theta);
    const float wa = std::sin((1 - t) * theta) / s;
    const float wb = std::sin(t * theta) / s;
    return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}
        .normalized();
}

// Cheaper than slerp, following the same shorter path, but the turning speed is not constant over
// t.
Quat Quat::lerp(Quat a, Quat b, float t) {
    t = clamp01(t);
    if (dot(a, b) < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
    }
    return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                a.w + (b.w - a.w) * t}
        .normalized();
}

// With 90 degrees between the two and a step of 30, t is 1/3. The cap at 1 prevents overshoot, and
// slerp clamps a negative step to no turn. Returning early on a zero angle avoids dividing by it.
Quat Quat::rotateTowards(Quat from, Quat to, float maxDegrees) {
    const float angle = angleBetween(from, to);
    if (angle == 0.0f) {
        return to;
    }
    return slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

// The first three columns are the scaled axes after rotation and the fourth is the translation, so
// points are scaled, then rotated, then moved.
Mat4 Mat4::trs(Vec3 t, Quat q, Vec3 s) {
    const Vec3 c0 = q * Vec3{s.x, 0, 0};
    const Vec3 c1 = q * Vec3{0, s.y, 0};
    const Vec3 c2 = q * Vec3{0, 0, s.z};
    Mat4 r;
    r.m[0] = c0.x, r.m[1] = c0.y, r.m[2] = c0.z, r.m[3] = 0;
    r.m[4] = c1.x, r.m[5] = c1.y, r.m[6] = c1.z, r.m[7] = 0;
    r.m[8] = c2.x, r.m[9] = c2.y, r.m[10] = c2.z, r.m[11] = 0;
    r.m[12] = t.x, r.m[13] = t.y, r.m[14] = t.z, r.m[15] = 1;
    return r;
}

// View space looks along +Z, and depth maps to -1 at zNear and 1 at zFar. With planes 1 and 3 the
// depth terms are 2 and -3: z = 1 gives -1 / 1 and z = 3 gives 3 / 3. The planes must differ and
// aspect must not be zero.
Mat4 Mat4::perspective(float fovYDeg, float aspect, float zNear, float zFar) {
    const float f = 1.0f / std::tan(fovYDeg * kDegToRad * 0.5f);
    Mat4 r;
    // Clearing includes the last diagonal entry, which must be 0 so that the resulting w is z
    // alone.
    std::fill(std::begin(r.m), std::end(r.m), 0.0f);
    r.at(0, 0) = f / aspect;
    r.at(1, 1) = f;
    r.at(2, 2) = (zFar + zNear) / (zFar - zNear);
    r.at(2, 3) = -2.0f * zFar * zNear / (zFar - zNear);
    r.at(3, 2) = 1.0f;
    return r;
}

// Maps each range to -1..1: with l = 0 and r_ = 800, x = 0 gives -1 and x = 800 gives 1. Entries
// not set here keep Mat4's defaults, which must be those of an identity matrix.
Mat4 Mat4::orthographic(float l, float r_, float b, float t, float n, float f) {
    Mat4 r;
    r.at(0, 0) = 2.0f / (r_ - l);
    r.at(1, 1) = 2.0f / (t - b);
    r.at(2, 2) = 2.0f / (f - n);
    r.at(0, 3) = -(r_ + l) / (r_ - l);
    r.at(1, 3) = -(t + b) / (t - b);
    r.at(2, 3) = -(f + n) / (f - n);
    return r;
}

Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) {
                sum += at(row, k) * o.at(k, c);
            }
            r.at(row, c) = sum;
        }
    }
    return r;
}

Vec4 Mat4::operator*(Vec4 v) const {
    return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z + at(0, 3) * v.w,
            at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z + at(1, 3) * v.w,
            at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z + at(2, 3) * v.w,
            at(3, 0) * v.x + at(3, 1) * v.y + at(3, 2) * v.z + at(3, 3) * v.w};
}

// The resulting w is dropped without a divide, so this suits affine matrices, not perspective
// ones.
Vec3 Mat4::transformPoint(Vec3 p) const {
    const Vec4 r = *this * Vec4{p.x, p.y, p.z, 1};
    return {r.x, r.y, r.z};
}

// A w of 0 leaves out the translation; scale still applies, so the length can change.
Vec3 Mat4::transformDirection(Vec3 d) const {
    const Vec4 r = *this * Vec4{d.x, d.y, d.z, 0};
    return {r.x, r.y, r.z};
}

// Computes the matrix of cofactors, already transposed, and divides it by the determinant.
Mat4 Mat4::inverse() const {
    const float* a = m;
    float inv[16];
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] +
             a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] -
             a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] +
             a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] -
              a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] -
             a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] +
             a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] -
             a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] +
              a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] -
             a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] +
              a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] -
              a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] -
             a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    const float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    Mat4 r;
    // A determinant this close to zero counts as singular and yields a default Mat4. A uniform
    // scale of 1e-7 falls under it, with a determinant of 1e-21.
    if (std::abs(det) < 1e-20f) {
        return r;
    }
    for (int i = 0; i < 16; ++i) {
        r.m[i] = inv[i] / det;
    }
    return r;
}

Color lerp(Color a, Color b, float t) {
    t = clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

// Works for descending ranges too: a = 10, b = 0, t = 4 gives -6 / -10 = 0.6. Equal ends give 0
// instead of a division by zero.
float inverseLerp(float a, float b, float t) {
    return a == b ? 0.0f : clamp01((t - a) / (b - a));
}

bool approximately(float a, float b) {
    // The tolerance grows with the larger magnitude, about 0.001 at 1000, and has a tiny floor so
    // that two zeros still pass the strict comparison.
    const float tolerance = std::max(1e-6f * std::max(std::abs(a), std::abs(b)),
                                     8.0f * std::numeric_limits<float>::min());
    return std::abs(b - a) < tolerance;
}

float wrapDegrees(float deg) {
    // The result lies from 0 up to but not including 360: -30 becomes 330. A tiny negative angle
    // can round to exactly 360 after the addition, which the return turns into 0.
    float r = std::fmod(deg, 360.0f);
    if (r < 0) {
        r += 360.0f;
    }
    // Also turns -0 into 0, so that read-back angles never show a negative zero.
    return r >= 360.0f || r == 0.0f ? 0.0f : r;
}

// Gives the shortest signed turn, above -180 and up to 180: from 350 to 10 is 20, and from 10 to
// 350 is 340 - 360 = -20.
float deltaAngle(float current, float target) {
    float d = wrapDegrees(target - current);
    if (d > 180.0f) {
        d -= 360.0f;
    }
    return d;
}

float moveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) {
        return target;
    }
    return current + (target > current ? maxDelta : -maxDelta);
}

// Under the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int roundHalfEven(float v) {
    return static_cast<int>(std::nearbyint(v));
}

// Follows a critically damped spring towards the target. The caller must keep velocity between
// calls, as it carries the motion from one step to the next.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    const float t = std::max(smoothTime, 0.0001f);
    const float omega = 2.0f / t;
    const float x = omega * dt;
    // Approximates exp(-x) without calling it. A smoothTime of 0.5 and dt of 0.1 give x = 0.4 and
    // k of about 0.670, matching the exponential to three places.
    const float k = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * k;
    float output = target + (change + temp) * k;
    // True when the step reached or passed the target, whichever side it started from. Snapping
    // and clearing the velocity stops it from swinging back.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = 0.0f;
    }
    return output;
}

float smoothDampAngle(float current, float target, float& velocity, float smoothTime, float dt) {
    // The target is restated as the nearest equivalent angle, so going from 350 to 10 aims at 370
    // and passes through 360. The result is not wrapped.
    return smoothDamp(current, current + deltaAngle(current, target), velocity, smoothTime, dt);
}

}  // namespace rf
