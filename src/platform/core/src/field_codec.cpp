/*
 * Converts single field values between JSON and C++ types. Reading checks the JSON's kind and
 * range, tells the FieldContext what was expected when the value does not fit, and returns false;
 * dumping goes the other way. Vectors, rotations and colour arrays share one float reader, and
 * floats share one writer that keeps the text short. References are read by asking the context for
 * the object, then, for a component, by searching that object. The small json_access functions
 * wrap the JSON library behind plain calls.
 */
#include "platform/core/field_codec.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "platform/core/json_reader.h"
#include "platform/core/scene_object.h"
#include "platform/core/type_registry.h"

namespace rf {

using nlohmann::json;

namespace json_access {
bool isArray(const json& j) {
    return j.is_array();
}
bool isString(const json& j) {
    return j.is_string();
}
bool isNull(const json& j) {
    return j.is_null();
}
size_t size(const json& j) {
    return j.size();
}
// No bounds check is made here: i must be below size(j).
const json& at(const json& j, size_t i) {
    return j[i];
}
// The view points into the string held by j, so it lasts only while j lives unchanged. A j that is
// not a string throws.
std::string_view asString(const json& j) {
    return j.get_ref<const std::string&>();
}
void setArray(json& j) {
    j = json::array();
}
// A null j turns into an array on the first append. The returned reference can dangle after the
// next append, since the array may reallocate, so fill each element before adding another.
json& append(json& j) {
    j.push_back(nullptr);
    return j.back();
}
void setString(json& j, std::string_view s) {
    j = std::string(s);
}
bool isObject(const json& j) {
    return j.is_object();
}
void forEachMember(const json& j, const std::function<void(std::string_view, const json&)>& visit) {
    for (const auto& [key, value] : j.items()) {
        visit(key, value);
    }
}
void setObject(json& j) {
    j = json::object();
}
// A missing key is added with a null value, and a null j becomes an object first.
json& member(json& j, std::string_view key) {
    return j[std::string(key)];
}
}  // namespace json_access

namespace {

// Needs n of at most 4, the size of the local buffer, and an out that points at n consecutive
// floats, which is how callers pass &out.x.
bool readFloats(const json& j, float* out, size_t n, FieldContext& c, const char* expected) {
    if (!j.is_array() || j.size() != n) {
        c.fail(expected);
        return false;
    }
    // Values gather here first, so a bad element leaves out untouched: [1, 2, "x"] read as a Vec3
    // fails on the third element and changes nothing.
    float values[4];
    for (size_t i = 0; i < n; ++i) {
        if (!jsonToFloat(j[i], values[i])) {
            c.fail(std::string(expected) + " (finite, within a float's range)");
            return false;
        }
    }
    std::copy(values, values + n, out);
    return true;
}

// Floats are written in their shortest round-trip form (1.2, not 1.2000000476837158).
json shortest(float v) {
    // JSON has no number for NaN or infinity, so these are written as strings.
    if (!std::isfinite(v)) {
        return std::isnan(v) ? "nan" : (v > 0 ? "inf" : "-inf");
    }
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    // Reading the shortest text back as a double gives the double nearest to 1.2. Widening the
    // float directly would carry its rounding error into the output.
    return std::strtod(std::string(buffer, result.ptr).c_str(), nullptr);
}

}  // namespace

bool FieldCodec<int>::read(const json& j, int& out, FieldContext& c) {
    if (jsonToInteger(j, out)) {
        return true;
    }
    c.fail("an integer that fits 32 bits");
    return false;
}
void FieldCodec<int>::dump(const int& v, json& j) {
    j = v;
}

bool FieldCodec<float>::read(const json& j, float& out, FieldContext& c) {
    if (!jsonToFloat(j, out)) {
        c.fail("a number (finite, within a float's range)");
        return false;
    }
    return true;
}
void FieldCodec<float>::dump(const float& v, json& j) {
    j = shortest(v);
}

bool FieldCodec<bool>::read(const json& j, bool& out, FieldContext& c) {
    if (!j.is_boolean()) {
        c.fail("true or false");
        return false;
    }
    out = j.get<bool>();
    return true;
}
void FieldCodec<bool>::dump(const bool& v, json& j) {
    j = v;
}

bool FieldCodec<std::string>::read(const json& j, std::string& out, FieldContext& c) {
    if (!j.is_string()) {
        c.fail("a string");
        return false;
    }
    out = j.get<std::string>();
    return true;
}
void FieldCodec<std::string>::dump(const std::string& v, json& j) {
    j = v;
}

bool FieldCodec<Vec2>::read(const json& j, Vec2& out, FieldContext& c) {
    return readFloats(j, &out.x, 2, c, "an array of 2 numbers");
}
void FieldCodec<Vec2>::dump(const Vec2& v, json& j) {
    j = {shortest(v.x), shortest(v.y)};
}

bool FieldCodec<Vec3>::read(const json& j, Vec3& out, FieldContext& c) {
    return readFloats(j, &out.x, 3, c, "an array of 3 numbers");
}
void FieldCodec<Vec3>::dump(const Vec3& v, json& j) {
    j = {shortest(v.x), shortest(v.y), shortest(v.z)};
}

bool FieldCodec<Vec4>::read(const json& j, Vec4& out, FieldContext& c) {
    return readFloats(j, &out.x, 4, c, "an array of 4 numbers");
}
void FieldCodec<Vec4>::dump(const Vec4& v, json& j) {
    j = {shortest(v.x), shortest(v.y), shortest(v.z), shortest(v.w)};
}

// Rotations are written as Euler angles in degrees, as people write them.
bool FieldCodec<Quat>::read(const json& j, Quat& out, FieldContext& c) {
    // Read into a local first, so out keeps its old rotation when the angles are bad.
    Vec3 e;
    if (!readFloats(j, &e.x, 3, c, "Euler angles: an array of 3 numbers (degrees)")) {
        return false;
    }
    out = Quat::euler(e);
    return true;
}
// Angles come back wrapped to 0 up to 360, so a yaw of -90 is written as about 270.
void FieldCodec<Quat>::dump(const Quat& v, json& j) {
    FieldCodec<Vec3>::dump(v.eulerAngles(), j);
}

// Colours: [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
bool FieldCodec<Color>::read(const json& j, Color& out, FieldContext& c) {
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        // Alpha starts at 255, so the six-digit form is opaque. The length tests are needed
        // because sscanf would ignore trailing characters. "#ff8000" gives 255, 128, 0, 255, which
        // is about (1, 0.502, 0, 1).
        unsigned r = 0, g = 0, b = 0, a = 255;
        const bool ok =
            (s.size() == 7 && std::sscanf(s.c_str(), "#%02x%02x%02x", &r, &g, &b) == 3) ||
            (s.size() == 9 && std::sscanf(s.c_str(), "#%02x%02x%02x%02x", &r, &g, &b, &a) == 4);
        if (!ok) {
            c.fail("a colour \"#rrggbb\" or \"#rrggbbaa\"");
            return false;
        }
        out = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
        return true;
    }
    if (j.is_array() && j.size() == 3) {
        // Alpha lies outside the three floats that readFloats fills, so it is set here.
        out.a = 1;
        return readFloats(j, &out.r, 3, c, "a colour [r, g, b] or [r, g, b, a]");
    }
    // Values of the wrong kind or length also end up here, and readFloats reports them.
    return readFloats(j, &out.r, 4, c, "a colour [r, g, b] or [r, g, b, a]");
}
void FieldCodec<Color>::dump(const Color& v, json& j) {
    j = {shortest(v.r), shortest(v.g), shortest(v.b), shortest(v.a)};
}

bool FieldCodec<ObjectRef>::read(const json& j, ObjectRef& out, FieldContext& c) {
    // Null is a valid empty reference, not an error.
    if (j.is_null()) {
        out = {};
        return true;
    }
    SceneObject* o = c.resolveObject(j);
    if (!o) {
        return false;
    }
    out = ObjectRef(o);
    return true;
}

// The new reference points at whatever the map returns for the original object. An empty source
// gives an empty target without consulting the map.
void FieldCodec<ObjectRef>::copy(const ObjectRef& from, ObjectRef& to, const CloneMap& map) {
    SceneObject* p = from.get();
    to = p ? ObjectRef(map.map(p)) : ObjectRef();
}

// The JSON identifies an object, not a component: the first component, by index, whose type is or
// derives from the wanted type is taken. Out is cleared up front, so a failure never leaves an old
// pointer behind. A null type matches nothing and ends in the error.
bool detail::readComponentRef(const json& j, Component*& out, const TypeInfo* type,
                              FieldContext& c) {
    out = nullptr;
    if (j.is_null()) {
        return true;
    }
    SceneObject* o = c.resolveObject(j);
    if (!o) {
        return false;
    }
    for (size_t i = 0; i < o->componentCount(); ++i) {
        Component* comp = o->componentAt(i);
        if (comp && type && comp->type().isA(*type)) {
            out = comp;
            return true;
        }
    }
    c.fail("an object that carries a " + (type ? type->name() : std::string("component")) + " (\"" +
           o->name() + "\" has none)");
    return false;
}

}  // namespace rf
