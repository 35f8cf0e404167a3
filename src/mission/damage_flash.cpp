/*
 * Recomputes the flash and edge colours from the animator's current state, once at start and again
 * in each late frame. One routine does it all: it reads both layers first, then writes the images,
 * so a missing animator or layer still ends in a write that hides the effect.
 */
#include "mission/damage_flash.h"

#include <algorithm>

#include "platform/animation/animator.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"

namespace {

constexpr const char* kFlashLayer = "Flash";
constexpr const char* kHitState = "Hit";
constexpr const char* kEdgeLayer = "Edge";
constexpr const char* kLastLifeState = "LastLife";

}  // namespace

// The assigned image wins; otherwise the object's own is looked up on each call, and the result
// may be null.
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
}

void DamageFlash::show() {
    // These defaults mean hidden, and they stand whenever the animator, a layer or the expected
    // state is absent.
    float flashShare = 0;
    bool lastLife = false;
    if (const rf::Animator* animator = getComponent<rf::Animator>()) {
        const int flashLayer = animator->layerIndex(kFlashLayer);
        if (flashLayer >= 0) {
            const rf::AnimatorStateInfo state = animator->currentStateInfo(flashLayer);
            if (state.name == kHitState) {
                // A quarter into the clip the share is 0.75, so the default alpha 0.55 becomes
                // about 0.41. The clamp stops times past 1 from giving a negative alpha.
                flashShare = 1.0f - std::clamp(state.normalizedTime, 0.0f, 1.0f);
            }
        }
        const int edgeLayer = animator->layerIndex(kEdgeLayer);
        lastLife = edgeLayer >= 0 && animator->currentStateIs(edgeLayer, kLastLifeState);
    } else {
        rf::logWarningOnce("DamageFlash on \"" + object().name() +
                           "\" has no Animator to read the damage state from");
    }
    if (rf::UiImage* image = flashImage()) {
        rf::Color c = flashColor;
        c.a *= flashShare;
        image->color = c;
    }
    rf::Color edge = edgeColor;
    edge.a = lastLife ? edgeColor.a : 0.0f;
    for (const rf::Ref<rf::UiImage>& strip : edges) {
        if (rf::UiImage* image = strip.get()) {
            image->color = edge;
        }
    }
}
