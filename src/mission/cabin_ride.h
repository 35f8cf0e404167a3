// The ride in the helicopter as the player feels it from inside.
//
// CabinSway: rocks its object gently about its starting pose: a roll and a pitch of a few
// degrees and a small bob, each a slow sine of its own period, so the cabin frame moves against
// the view as a hovering helicopter does. Runs on game time: a paused game holds it.
//
// RotorShadow: the shadow of a rotor blade passing over the cabin: its UI element (a dark,
// see-through band) sweeps across its parent's width `passesPerSecond` times a second, drawn at
// `strength` opacity in the middle of each pass and fading at the edges.
#pragma once

#include "platform/core/component.h"
#include "platform/core/type_registry.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"

class CabinSway : public rf::Component {
  public:
    float rollDegrees = 1.6f;
    float pitchDegrees = 0.9f;
    float bob = 0.03f;    // units up and down
    float period = 3.2f;  // seconds of the roll; the pitch and bob use related periods, > 0

    void onStart() override;
    void onFrame() override;

    static void describe(rf::TypeBuilder<CabinSway>& t) {
        t.field("rollDegrees", &CabinSway::rollDegrees);
        t.field("pitchDegrees", &CabinSway::pitchDegrees).field("bob", &CabinSway::bob);
        t.field("period", &CabinSway::period);
    }

  private:
    rf::Vec3 restPosition_;
    rf::Quat restRotation_;
    float clock_ = 0;
};

class RotorShadow : public rf::Component {
  public:
    float passesPerSecond = 1.4f;  // > 0
    float strength = 0.14f;        // 0..1

    void onStart() override;
    void onFrame() override;

    static void describe(rf::TypeBuilder<RotorShadow>& t) {
        t.field("passesPerSecond", &RotorShadow::passesPerSecond);
        t.field("strength", &RotorShadow::strength);
    }

  private:
    rf::Ref<rf::UiRect> rect_;
    rf::Ref<rf::UiImage> image_;
    float phase_ = 0;
};
