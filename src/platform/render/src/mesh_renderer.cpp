/*
 * Keeps a mesh's look in a few fields plus a list of named properties, and resolves both into one
 * Material for drawing. Access by name sends a few known names to the color and emission fields
 * and the rest to the property list. material() starts from those fields and folds in the
 * properties marked as shown, in list order, without changing the component, so it can be called
 * again after any write.
 */
#include "platform/render/mesh_renderer.h"

#include <algorithm>

namespace rf {
namespace {

// Both names reach the same field, so a colour set as _Color is read back as _BaseColor.
bool namesColor(std::string_view name) {
    return name == "_Color" || name == "_BaseColor";
}

// What the freeze and burn mixes blend towards.
constexpr Color kFrozenColor = {0.55f, 0.8f, 1.0f, 1};
constexpr Color kBurningColor = {1.0f, 0.42f, 0.08f, 1};

}  // namespace

bool MeshRenderer::hasProperty(std::string_view name) const {
    return namesColor(name) || name == "_EmissionColor" || properties.has(name);
}

void MeshRenderer::setColor(std::string_view name, Color value) {
    if (namesColor(name)) {
        color = value;
    } else if (name == "_EmissionColor") {
        emission = value;
    } else {
        properties.setColor(name, value);
    }
}

Color MeshRenderer::getColor(std::string_view name) const {
    if (namesColor(name)) {
        return color;
    }
    if (name == "_EmissionColor") {
        return emission;
    }
    return properties.getColor(name);
}

// Floats have no special names: even a float set under _Color goes to the property list and leaves
// the color field alone.
void MeshRenderer::setFloat(std::string_view name, float value) {
    properties.setFloat(name, value);
}

float MeshRenderer::getFloat(std::string_view name) const {
    return properties.getFloat(name);
}

Material MeshRenderer::material() const {
    Material m;
    Color base = color;
    Color glow = emission;
    // Each flash source pulls towards its own colour; the strongest sets the amount and the
    // colours mix by their amounts.
    float flashAmount = clamp01(flash);
    // The sum of all amounts, kept apart from the largest. With flash 0.5 and a frozen mix of 1
    // the amount is 1 and the weight 1.5, so red comes to (0.5 + 0.55) / 1.5 = 0.7.
    float weight = flashAmount;
    Color flashMix = Color::white() * flashAmount;
    const auto addFlash = [&](float amount, Color towards) {
        amount = clamp01(amount);
        flashAmount = std::max(flashAmount, amount);
        weight += amount;
        flashMix = flashMix + towards * amount;
    };
    for (const MaterialProperty& p : properties.all()) {
        switch (p.shown) {
            case ShownProperty::None:
                break;
            case ShownProperty::EmissionFactor:
                glow = glow * (p.isColor ? 1.0f : p.value);
                break;
            case ShownProperty::DamageFx:
                addFlash(p.isColor ? 0.0f : p.value, Color::white());
                break;
            case ShownProperty::FrozenMix:
                addFlash(p.isColor ? 0.0f : p.value, kFrozenColor);
                break;
            case ShownProperty::BurningMix:
                addFlash(p.isColor ? 0.0f : p.value, kBurningColor);
                break;
            case ShownProperty::TintColor:
                if (p.isColor) {
                    base = base * p.color;
                }
                break;
            // Here alpha is the strength of the blend, not opacity, so the base keeps its own
            // alpha. A later TintColor multiplies the blended result, which makes list order
            // matter.
            case ShownProperty::MaskedColor:
                if (p.isColor) {
                    const float a = clamp01(p.color.a);
                    base = {lerp(base.r, p.color.r, a), lerp(base.g, p.color.g, a),
                            lerp(base.b, p.color.b, a), base.a};
                }
                break;
        }
    }
    m.baseColor = base;
    m.emission = glow;
    m.flash = flashAmount;
    // Without any flash the weight is 0; skipping the division leaves flashColor at its default.
    if (weight > 0) {
        const Color c = flashMix * (1.0f / weight);
        m.flashColor = {c.r, c.g, c.b, 1};
    }
    return m;
}

void MeshRenderer::describe(TypeBuilder<MeshRenderer>& t) {
    t.field("mesh", &MeshRenderer::mesh).field("color", &MeshRenderer::color);
    t.field("emission", &MeshRenderer::emission).field("texture", &MeshRenderer::texture);
    t.field("flash", &MeshRenderer::flash).field("properties", &MeshRenderer::properties);
}

}  // namespace rf
