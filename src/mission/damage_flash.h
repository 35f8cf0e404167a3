// DamageFlash: shows the mission's full-screen damage effect on the heads-up display. It does not
// keep any state of its own: it reads the Animator on its object (the one the mission run sets
// trigger "Hit" and bool "Die" on, running the "damage_vfx" controller) and colours the images
// after it:
//   layer "Flash", state "Hit"     a red flash over the whole screen that fades out over the
//                                  state's clip (fully faded at normalised time 1);
//   layer "Edge", state "LastLife" a steady red edge around the screen, the warning of the last
//                                  life.
// The two layers run side by side, so a hit still flashes over the last-life edge. The colours
// are applied in the late per-frame pass, after the animation pass, so a hit reported during
// per-frame logic shows in that same frame. Without an animator (or its controller) nothing
// shows; a missing animator is logged once.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/type_registry.h"
#include "platform/ui/ui_image.h"

class DamageFlash : public rf::Component {
  public:
    // The full-screen image that flashes; empty: the UiImage on this object.
    rf::Ref<rf::UiImage> flash;
    // The images that form the last-life edge (strips along the screen's sides); may be empty.
    std::vector<rf::Ref<rf::UiImage>> edges;
    // Colour of the flash at its start, alpha included; it fades to alpha 0.
    rf::Color flashColor{0.85f, 0.0f, 0.0f, 0.55f};
    // Colour of the steady edge while the last-life state plays.
    rf::Color edgeColor{0.8f, 0.0f, 0.0f, 0.5f};

    void onStart() override;
    void onLateFrame() override;

    static void describe(rf::TypeBuilder<DamageFlash>& t) {
        t.field("flash", &DamageFlash::flash).field("edges", &DamageFlash::edges);
        t.field("flashColor", &DamageFlash::flashColor);
        t.field("edgeColor", &DamageFlash::edgeColor);
    }

  private:
    rf::UiImage* flashImage() const;
    void show();
};
