// DamageFlash: the mission's full-screen damage effect on the heads-up display. It has the two
// parameters the mission run sets, under the names it uses for them:
//   trigger "Hit"  a red flash over the whole screen that fades out over flashSeconds;
//   bool "Die"     a steady red edge around the screen, the warning of the last life.
// The colours are applied in the late per-frame pass, so every hit of a frame is seen in that
// same frame whoever reported it. Time is scaled frame time: at time scale 0 a flash holds.
#pragma once

#include <string_view>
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
    // Length of one flash, seconds, > 0.
    float flashSeconds = 0.4f;
    // Colour of the steady edge while "Die" is set.
    rf::Color edgeColor{0.8f, 0.0f, 0.0f, 0.5f};

    // State, as the dump shows it.
    float flashLeft = 0;  // seconds of the current flash still to show, 0..flashSeconds
    bool Die = false;     // the bool parameter "Die"

    // The parameter calls of an animator: "Hit" is the only trigger, "Die" the only bool.
    // Any other name logs a warning once and changes nothing.
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;

    // By-name operations: "Hit" fires the flash; "SetDie" sets or clears the edge.
    void Hit() { setTrigger("Hit"); }
    void SetDie(bool value) { setBool("Die", value); }

    void onStart() override;
    void onLateFrame() override;

    static void describe(rf::TypeBuilder<DamageFlash>& t) {
        t.field("flash", &DamageFlash::flash).field("edges", &DamageFlash::edges);
        t.field("flashColor", &DamageFlash::flashColor);
        t.field("flashSeconds", &DamageFlash::flashSeconds);
        t.field("edgeColor", &DamageFlash::edgeColor);
        t.field("flashLeft", &DamageFlash::flashLeft).field("Die", &DamageFlash::Die);
        t.op("Hit", &DamageFlash::Hit).op("SetDie", &DamageFlash::SetDie);
    }

  private:
    rf::UiImage* flashImage() const;
    void show();
};
