// Vectors, quaternions, matrices and colours with the engine's conventions:
// left-handed, Y up, Z forward, X right; angles in degrees at every interface.
// Positive rotation follows the left-hand rule: +Y turns +Z towards +X, +X turns +Z towards -Y,
// +Z turns +X towards +Y. Euler angles (x, y, z) build Y(y) * X(x) * Z(z) and read back with
// y and z in [0, 360) and x in [0, 90] or [270, 360).
#pragma once

#include <cmath>
#include <cstdint>

namespace rf {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 180.0f / kPi;
// Vectors shorter than this normalise to zero.
inline constexpr float kNormaliseEpsilon = 1e-5f;

// Two floats: screen positions (pixels from the bottom-left), touch deltas, UI sizes.
struct Vec2 {
    float x = 0, y = 0;

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) { return *this = *this + o; }
    Vec2& operator-=(Vec2 o) { return *this = *this - o; }
    constexpr bool operator==(const Vec2&) const = default;
    float length() const { return std::sqrt(x * x + y * y); }
    constexpr float sqrLength() const { return x * x + y * y; }
};

// Three floats: positions, directions, Euler triples, scales.
struct Vec3 {
    float x = 0, y = 0, z = 0;

    static constexpr Vec3 zero() { return {0, 0, 0}; }
    static constexpr Vec3 one() { return {1, 1, 1}; }
    static constexpr Vec3 up() { return {0, 1, 0}; }
    static constexpr Vec3 down() { return {0, -1, 0}; }
    static constexpr Vec3 forward() { return {0, 0, 1}; }
    static constexpr Vec3 back() { return {0, 0, -1}; }
    static constexpr Vec3 right() { return {1, 0, 0}; }
    static constexpr Vec3 left() { return {-1, 0, 0}; }

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) { return *this = *this + o; }
    Vec3& operator-=(Vec3 o) { return *this = *this - o; }
    Vec3& operator*=(float s) { return *this = *this * s; }
    constexpr bool operator==(const Vec3&) const = default;
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

    float length() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float sqrLength() const { return x * x + y * y + z * z; }
    // Unit vector in the same direction; a vector shorter than kNormaliseEpsilon gives zero.
    Vec3 normalized() const {
        const float len = length();
        return len > kNormaliseEpsilon ? *this / len : zero();
    }
    bool isFinite() const { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z); }
};
constexpr Vec3 operator*(float s, Vec3 v) {
    return v * s;
}

constexpr float dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
constexpr Vec3 cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
constexpr Vec3 scale(Vec3 a, Vec3 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}
inline float distance(Vec3 a, Vec3 b) {
    return (a - b).length();
}
// Unsigned angle in degrees (0..180); 0 when either vector is near zero.
float angleBetween(Vec3 a, Vec3 b);
Vec3 lerp(Vec3 a, Vec3 b, float t);  // t clamped to [0, 1]
Vec3 lerpUnclamped(Vec3 a, Vec3 b, float t);
Vec3 moveTowards(Vec3 current, Vec3 target, float maxDelta);
Vec3 projectOnPlane(Vec3 v, Vec3 planeNormal);

// Four floats: homogeneous coordinates, shader parameters.
struct Vec4 {
    float x = 0, y = 0, z = 0, w = 0;
    constexpr bool operator==(const Vec4&) const = default;
};

// A rotation. The product a * b applies b first, in a's frame.
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;

    static constexpr Quat identity() { return {0, 0, 0, 1}; }
    // Rotation by angleDeg about axis (left-hand rule); a zero axis gives identity.
    static Quat angleAxis(float angleDeg, Vec3 axis);
    // Y(e.y) * X(e.x) * Z(e.z), degrees.
    static Quat euler(Vec3 eulerDeg);
    static Quat euler(float x, float y, float z) { return euler(Vec3{x, y, z}); }
    // Rotation whose forward is `forward` and whose up is as close to `up` as possible.
    // A zero forward gives identity; a forward parallel to up picks a stable up.
    static Quat lookRotation(Vec3 forward, Vec3 up = Vec3::up());
    // The shortest rotation that turns direction `from` onto direction `to`.
    static Quat fromToRotation(Vec3 from, Vec3 to);
    static Quat slerp(Quat a, Quat b, float t);  // t clamped to [0, 1]
    static Quat lerp(Quat a, Quat b, float t);   // normalised linear blend, t clamped
    static Quat rotateTowards(Quat from, Quat to, float maxDegrees);

    Quat operator*(Quat o) const;
    Vec3 operator*(Vec3 v) const;
    constexpr bool operator==(const Quat&) const = default;
    Quat inverse() const { return {-x, -y, -z, w}; }
    Quat normalized() const;
    // Euler angles in degrees, each of y and z in [0, 360), x in [0, 90] or [270, 360).
    Vec3 eulerAngles() const;
    bool isFinite() const {
        return std::isfinite(x) && std::isfinite(y) && std::isfinite(z) && std::isfinite(w);
    }
};
float dot(Quat a, Quat b);
// Angle in degrees (0..180) between two rotations.
float angleBetween(Quat a, Quat b);

// Column-major 4x4 matrix, as OpenGL expects: m[column * 4 + row].
struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Mat4 identity() { return {}; }
    static Mat4 trs(Vec3 t, Quat r, Vec3 s);
    // Left-handed perspective looking down +Z, clip depth -1..1. fovYDeg is the vertical angle.
    static Mat4 perspective(float fovYDeg, float aspect, float zNear, float zFar);
    static Mat4 orthographic(float left, float right, float bottom, float top, float zNear,
                             float zFar);
    float& at(int row, int col) { return m[col * 4 + row]; }
    float at(int row, int col) const { return m[col * 4 + row]; }
    Mat4 operator*(const Mat4& o) const;
    Vec4 operator*(Vec4 v) const;
    Vec3 transformPoint(Vec3 p) const;      // w = 1, no projective divide
    Vec3 transformDirection(Vec3 d) const;  // w = 0
    Mat4 inverse() const;                   // general inverse; identity if singular
};

// Linear RGBA colour; multiplying by a scalar scales alpha too.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }
    static constexpr Color cyan() { return {0, 1, 1, 1}; }
    static constexpr Color grey() { return {0.5f, 0.5f, 0.5f, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }

    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr bool operator==(const Color&) const = default;
};
Color lerp(Color a, Color b, float t);  // t clamped to [0, 1]

// Scalar helpers.
constexpr float clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
constexpr int clamp(int v, int lo, int hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
constexpr float clamp01(float v) {
    return clamp(v, 0.0f, 1.0f);
}
constexpr float lerp(float a, float b, float t) {
    return a + (b - a) * clamp01(t);
}
constexpr float lerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
// Where t sits between a and b, clamped to [0, 1]; 0 when a == b.
float inverseLerp(float a, float b, float t);
// Equal within a relative tolerance of 1e-6, with an absolute floor of 8 times the smallest
// normal float, so values near zero compare almost exactly.
bool approximately(float a, float b);
// Shortest signed difference from current to target in degrees, in (-180, 180].
float deltaAngle(float current, float target);
// Wraps degrees into [0, 360).
float wrapDegrees(float deg);
float moveTowards(float current, float target, float maxDelta);
// Round to the nearest integer, halves to even.
int roundHalfEven(float v);
// Integer quotient truncating toward zero; 0 when the divisor is 0.
constexpr int divOrZero(int a, int b) {
    return b == 0 ? 0 : a / b;
}

// Critically damped smoothing towards target over the step dt; `velocity` carries the state
// between calls. smoothTime is clamped to at least 0.0001. It never overshoots: when it would,
// it lands on the target with velocity 0.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt);
// The same towards an angle in degrees, along the shortest way round.
float smoothDampAngle(float current, float target, float& velocity, float smoothTime, float dt);

}  // namespace rf
