// AnimationCurve: a value over time given by key frames, for fades, flashes and pulses set in
// scene data. Between two keys the value follows a cubic Hermite segment through their values
// with their tangents (value change per second); before the first key and after the last one
// the curve wraps as its wrap modes say. No key reads 0; one key reads its value everywhere.
//
// In scene data: { "keys": [[time, value], [time, value, inTangent, outTangent], ...],
//                  "preWrap": "Clamp", "postWrap": "Clamp" }   (wraps: Clamp, Loop, PingPong)
// or just the array of keys. Keys without tangents get the slope towards their neighbours
// (zero at the ends), so [[0, 1], [1, 0]] is a straight fade. Keys must rise in time.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/field_codec.h"

namespace rf {

enum class CurveWrap : uint8_t { Clamp, Loop, PingPong };

template <>
struct EnumNames<CurveWrap> {
    static constexpr const char* names[] = {"Clamp", "Loop", "PingPong"};
};

struct CurveKey {
    float time = 0;  // seconds (or any unit the user reads the curve in)
    float value = 0;
    float inTangent = 0;   // slope arriving at the key, value per unit of time
    float outTangent = 0;  // slope leaving the key
};

class AnimationCurve {
  public:
    std::vector<CurveKey> keys;  // rising in time
    CurveWrap preWrap = CurveWrap::Clamp;
    CurveWrap postWrap = CurveWrap::Clamp;

    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<CurveKey> k) : keys(std::move(k)) {}
    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve linear(float t0, float v0, float t1, float v1);
    static AnimationCurve constant(float value);

    float evaluate(float time) const;

  private:
    float wrapTime(float time) const;
};

template <>
struct FieldCodec<AnimationCurve> {
    static bool read(const nlohmann::json& j, AnimationCurve& out, FieldContext& c);
    static void copy(const AnimationCurve& from, AnimationCurve& to, const CloneMap&) { to = from; }
    static constexpr bool kDumpable = false;
};

}  // namespace rf
