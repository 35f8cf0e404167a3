// MaterialProperties: the named shader values of one renderer's material ("_DamageFX" = 0.5,
// "_TintColor" = red), as game code sets and reads them by name. Every renderer owns its own set,
// so writing a value on one enemy never changes another that came from the same template.
//
// Names our flat material shows (any other name is kept and read back, but draws nothing):
//   floats   "_EmissionFactor"  multiplies the emission colour (default 1)
//            "_DamageFX"        0..1 flash towards white
//            "_FrozenMix"       0..1 flash towards ice blue
//            "_BurningMix"      0..1 flash towards ember orange
//   colours  "_TintColor"       multiplies the base colour, alpha included
//            "_MaskedColorA"    the team colour, laid over the base colour by its own alpha
//
// In scene data the set is an object of names to numbers (floats) or colours:
//   "properties": { "_DamageFX": 0, "_TintColor": [1, 1, 1, 1] }
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/field_codec.h"
#include "platform/core/json_fwd.h"
#include "platform/core/math.h"

namespace rf {

// The names the flat material shows, resolved once when a value is first stored.
enum class ShownProperty : uint8_t {
    None,
    EmissionFactor,
    DamageFx,
    FrozenMix,
    BurningMix,
    TintColor,
    MaskedColor,
};

// One named value: a float or a colour.
struct MaterialProperty {
    std::string name;
    bool isColor = false;
    float value = 0;  // when !isColor
    Color color;      // when isColor
    ShownProperty shown = ShownProperty::None;
};

class MaterialProperties {
  public:
    bool has(std::string_view name) const { return find(name) != nullptr; }
    // The stored float; `fallback` when the name is absent or holds a colour.
    float getFloat(std::string_view name, float fallback = 0) const;
    // The stored colour; `fallback` when the name is absent or holds a float.
    Color getColor(std::string_view name, Color fallback = Color::white()) const;
    // Stores the value, adding the name when it is new (a colour under that name is replaced).
    void setFloat(std::string_view name, float value);
    void setColor(std::string_view name, Color color);
    std::span<const MaterialProperty> all() const { return entries_; }

  private:
    const MaterialProperty* find(std::string_view name) const;
    MaterialProperty& slot(std::string_view name);

    std::vector<MaterialProperty> entries_;
};

template <>
struct FieldCodec<MaterialProperties> {
    static bool read(const nlohmann::json& j, MaterialProperties& out, FieldContext& c);
    static void copy(const MaterialProperties& from, MaterialProperties& to, const CloneMap&) {
        to = from;
    }
    static constexpr bool kDumpable = true;
    // An object of names to numbers and [r, g, b, a] arrays.
    static void dump(const MaterialProperties& v, nlohmann::json& j);
};

}  // namespace rf
