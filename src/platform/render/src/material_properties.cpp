/*
 * Keeps a list of named material values, each a number or a colour, and reads and writes it as a
 * JSON object. The setters, which the JSON reader also uses, share one find-or-add step, so a name
 * gets one entry and the kind written last wins. The getters return the caller's fallback when the
 * name is absent or holds the other kind.
 */
#include "platform/render/material_properties.h"

#include <nlohmann/json.hpp>

#include "platform/core/json_reader.h"

namespace rf {
namespace {

// The match is exact. A name outside the table yields None, and the property is stored all the
// same.
ShownProperty shownPropertyOf(std::string_view name) {
    struct Entry {
        std::string_view name;
        ShownProperty shown;
    };
    static constexpr Entry kShown[] = {
        {"_EmissionFactor", ShownProperty::EmissionFactor},
        {"_DamageFX", ShownProperty::DamageFx},
        {"_FrozenMix", ShownProperty::FrozenMix},
        {"_BurningMix", ShownProperty::BurningMix},
        {"_TintColor", ShownProperty::TintColor},
        {"_MaskedColorA", ShownProperty::MaskedColor},
    };
    for (const Entry& e : kShown) {
        if (e.name == name) {
            return e.shown;
        }
    }
    return ShownProperty::None;
}

}  // namespace

const MaterialProperty* MaterialProperties::find(std::string_view name) const {
    for (const MaterialProperty& p : entries_) {
        if (p.name == name) {
            return &p;
        }
    }
    return nullptr;
}

// Finds the entry or appends a new one. The `shown` tag is worked out once, on adding, so later
// writes to the same name skip the table search.
MaterialProperty& MaterialProperties::slot(std::string_view name) {
    for (MaterialProperty& p : entries_) {
        if (p.name == name) {
            return p;
        }
    }
    MaterialProperty& added = entries_.emplace_back();
    added.name = std::string(name);
    added.shown = shownPropertyOf(name);
    return added;
}

float MaterialProperties::getFloat(std::string_view name, float fallback) const {
    const MaterialProperty* p = find(name);
    return p && !p->isColor ? p->value : fallback;
}

Color MaterialProperties::getColor(std::string_view name, Color fallback) const {
    const MaterialProperty* p = find(name);
    return p && p->isColor ? p->color : fallback;
}

void MaterialProperties::setFloat(std::string_view name, float value) {
    MaterialProperty& p = slot(name);
    // The flag decides which member counts: after this, getColor falls back for the name even if a
    // colour was set before.
    p.isColor = false;
    p.value = value;
}

void MaterialProperties::setColor(std::string_view name, Color color) {
    MaterialProperty& p = slot(name);
    p.isColor = true;
    p.color = color;
}

bool FieldCodec<MaterialProperties>::read(const nlohmann::json& j, MaterialProperties& out,
                                          FieldContext& c) {
    if (!j.is_object()) {
        c.fail("an object of property names to numbers or colours");
        return false;
    }
    // Cleared after the type check, so a non-object leaves `out` as it was, while a bad entry
    // still leaves the good ones stored.
    out = {};
    bool ok = true;
    for (const auto& [name, value] : j.items()) {
        // Paired with the pop at the end of the pass. Failures set `ok` instead of returning, so
        // the pop is reached and the remaining entries are read too.
        c.push(name);
        if (value.is_number()) {
            float number = 0;
            if (jsonToFloat(value, number)) {
                out.setFloat(name, number);
            } else {
                c.fail("a finite number");
                ok = false;
            }
        } else {
            Color color;
            if (FieldCodec<Color>::read(value, color, c)) {
                out.setColor(name, color);
            } else {
                ok = false;
            }
        }
        c.pop();
    }
    return ok;
}

void FieldCodec<MaterialProperties>::dump(const MaterialProperties& v, nlohmann::json& j) {
    j = nlohmann::json::object();
    for (const MaterialProperty& p : v.all()) {
        // The kind picks the JSON form, and read() tells the two apart again by whether the value
        // is a number.
        if (p.isColor) {
            FieldCodec<Color>::dump(p.color, j[p.name]);
        } else {
            FieldCodec<float>::dump(p.value, j[p.name]);
        }
    }
}

}  // namespace rf
