/*
 * Evaluates keyframe curves by cubic Hermite interpolation and reads them from JSON. evaluate()
 * first brings the time into the range of the keys with wrapTime(), then finds the segment around
 * it and blends the two key values with their facing tangents. The reader accepts a bare array of
 * keys or an object that adds wrap modes. It rejects keys that go back in time, because the
 * segment search depends on their order.
 */
#include "platform/core/animation_curve.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/json_reader.h"

namespace rf {

using nlohmann::json;

// Giving both keys the slope of the line makes the cubic a straight line: (0, 0) to (2, 10) gets
// slope 5. Equal times get slope 0 instead of a division by zero.
AnimationCurve AnimationCurve::linear(float t0, float v0, float t1, float v1) {
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::constant(float value) {
    return AnimationCurve({{0, value, 0, 0}});
}

// Needs at least one key; evaluate() returns earlier for an empty curve.
float AnimationCurve::wrapTime(float time) const {
    const float first = keys.front().time;
    const float last = keys.back().time;
    const float span = last - first;
    if (span <= 0) {
        return first;
    }
    const CurveWrap wrap = time < first ? preWrap : postWrap;
    if ((time >= first && time <= last) || wrap == CurveWrap::Clamp) {
        return time < first ? first : (time > last ? last : time);
    }
    // fmod keeps the sign of its first argument, so times before the first key need one span
    // added. With keys from 0 to 2, time -0.5 gives -0.5 and then 1.5, which is the Loop result.
    float offset = std::fmod(time - first, span);
    if (offset < 0) {
        offset += span;
    }
    if (wrap == CurveWrap::Loop) {
        return first + offset;
    }
    // PingPong: every other span runs backwards.
    const auto lap = static_cast<long long>(std::floor((time - first) / span));
    // Odd negative laps leave -1, so the test is against zero. In the same example the lap is -1
    // and PingPong returns 2 - 1.5 = 0.5.
    return (lap % 2 == 0) ? first + offset : last - offset;
}

float AnimationCurve::evaluate(float time) const {
    if (keys.empty()) {
        return 0;
    }
    // NaN and infinite times stop here, before fmod and the conversion to an integer.
    if (keys.size() == 1 || !std::isfinite(time)) {
        return keys.front().value;
    }
    const float t = wrapTime(time);
    size_t i = 1;
    // Stops at the first key not earlier than t, or at the last key. Of two keys at the same time,
    // t exactly there yields the first one's value and any later t starts from the second, which
    // makes a step.
    while (i + 1 < keys.size() && keys[i].time < t) {
        ++i;
    }
    const CurveKey& a = keys[i - 1];
    const CurveKey& b = keys[i];
    const float dt = b.time - a.time;
    // Happens, for instance, when the first two keys share a time and t lies on it.
    if (dt <= 0) {
        return b.value;
    }
    const float s = (t - a.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    // Tangents are slopes per unit of time while s runs from 0 to 1, hence the factor dt. At s =
    // 0.5 the weights are 0.5, 0.125, 0.5 and -0.125.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

namespace {

bool readKeys(const json& j, std::vector<CurveKey>& keys, FieldContext& c) {
    if (!j.is_array()) {
        c.fail("an array of keys [time, value] or [time, value, inTangent, outTangent]");
        return false;
    }
    keys.clear();
    std::vector<bool> hasTangents;
    for (size_t i = 0; i < j.size(); ++i) {
        const json& k = j[i];
        c.push(i);
        bool numbers = k.is_array() && (k.size() == 2 || k.size() == 4);
        float values[4] = {};
        for (size_t n = 0; numbers && n < k.size(); ++n) {
            numbers = jsonToFloat(k[n], values[n]);
        }
        if (!numbers) {
            c.fail("a key [time, value] or [time, value, inTangent, outTangent] of finite numbers");
            c.pop();
            return false;
        }
        CurveKey key{values[0], values[1]};
        if (k.size() == 4) {
            key.inTangent = values[2];
            key.outTangent = values[3];
        }
        // Equal times pass, so data can describe a step.
        if (!keys.empty() && key.time < keys.back().time) {
            c.fail("keys rising in time");
            c.pop();
            return false;
        }
        keys.push_back(key);
        hasTangents.push_back(k.size() == 4);
        c.pop();
    }
    // Keys without tangents take the slope between their neighbours, zero at the ends.
    for (size_t i = 0; i < keys.size(); ++i) {
        if (hasTangents[i] || keys.size() < 2) {
            continue;
        }
        // An end key stands in for its missing neighbour and so takes the slope of its only
        // segment: keys (0, 0), (1, 2), (3, 2) get 2, 2/3 and 0.
        const CurveKey& prev = keys[i == 0 ? 0 : i - 1];
        const CurveKey& next = keys[i + 1 < keys.size() ? i + 1 : i];
        const float span = next.time - prev.time;
        float slope = span > 0 ? (next.value - prev.value) / span : 0.0f;
        keys[i].inTangent = keys[i].outTangent = slope;
    }
    return true;
}

// A missing entry counts as success and leaves the default in out.
bool readWrap(const json& j, const char* key, CurveWrap& out, FieldContext& c) {
    if (!j.contains(key)) {
        return true;
    }
    c.push(key);
    const bool ok = FieldCodec<CurveWrap>::read(j[key], out, c);
    c.pop();
    return ok;
}

}  // namespace

bool FieldCodec<AnimationCurve>::read(const json& j, AnimationCurve& out, FieldContext& c) {
    // Resetting first keeps old keys and wrap modes from surviving; a failed read can still leave
    // some keys behind.
    out = AnimationCurve();
    if (j.is_array()) {
        return readKeys(j, out.keys, c);
    }
    if (!j.is_object() || !j.contains("keys")) {
        c.fail("a curve: an array of keys or { \"keys\": [...], \"preWrap\", \"postWrap\" }");
        return false;
    }
    c.push("keys");
    const bool keysOk = readKeys(j["keys"], out.keys, c);
    c.pop();
    return keysOk && readWrap(j, "preWrap", out.preWrap, c) &&
           readWrap(j, "postWrap", out.postWrap, c);
}

}  // namespace rf
