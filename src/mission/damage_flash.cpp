#include "mission/damage_flash.h"

#include <algorithm>
#include <string>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"

namespace {

void warnUnknownParameter(const rf::Component& c, std::string_view kind, std::string_view name) {
    rf::logWarningOnce("DamageFlash on \"" + c.object().name() + "\" has no " + std::string(kind) +
                       " parameter \"" + std::string(name) + "\"");
}

}  // namespace

void DamageFlash::setTrigger(std::string_view name) {
    if (name != "Hit") {
        warnUnknownParameter(*this, "trigger", name);
        return;
    }
    flashLeft = std::max(flashSeconds, 0.0f);
}

void DamageFlash::resetTrigger(std::string_view name) {
    if (name != "Hit") {
        warnUnknownParameter(*this, "trigger", name);
        return;
    }
    flashLeft = 0;
}

void DamageFlash::setBool(std::string_view name, bool value) {
    if (name != "Die") {
        warnUnknownParameter(*this, "bool", name);
        return;
    }
    Die = value;
}

bool DamageFlash::getBool(std::string_view name) const {
    if (name != "Die") {
        warnUnknownParameter(*this, "bool", name);
        return false;
    }
    return Die;
}

rf::UiImage* DamageFlash::flashImage() const {
    if (rf::UiImage* image = flash.get()) {
        return image;
    }
    return getComponent<rf::UiImage>();
}

void DamageFlash::onStart() {
    show();
}

void DamageFlash::onLateFrame() {
    show();
    // The flash is seen at full strength in the frame it fired, then fades.
    flashLeft = std::max(0.0f, flashLeft - rf::Time::deltaTime());
}

void DamageFlash::show() {
    if (rf::UiImage* image = flashImage()) {
        const float share = flashSeconds > 0 ? std::clamp(flashLeft / flashSeconds, 0.0f, 1.0f) : 0;
        rf::Color c = flashColor;
        c.a *= share;
        image->color = c;
    }
    rf::Color edge = edgeColor;
    edge.a = Die ? edgeColor.a : 0.0f;
    for (const rf::Ref<rf::UiImage>& strip : edges) {
        if (rf::UiImage* image = strip.get()) {
            image->color = edge;
        }
    }
}
