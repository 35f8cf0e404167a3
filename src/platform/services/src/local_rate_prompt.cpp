/*
 * Asks the player for a store rating once enough events have been counted. The count and an
 * "answered" flag live in the preference store. showRatePopup() checks both and opens a dialog,
 * whose buttons record a choice and close the panel; answer() then turns that choice into stored
 * state and perhaps an opened link.
 */
#include "platform/services/local_rate_prompt.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "house_ads.h"
#include "panel_builder.h"
#include "platform/core/engine.h"
#include "platform/prefs/preference_store.h"
#include "platform/services/outside_links.h"
#include "platform/services/service_panel.h"

namespace rf {
namespace {

namespace ui = service_ui;

void choiceButton(SceneObject& window, const char* name, const char* caption, const char* choice,
                  float x, Color color) {
    SceneObject& b =
        ui::button(window, name, caption, {x, -110}, {240, 76}, color, nullptr, "Choose", 24);
    b.addComponent<ServiceChoice>()->choice = choice;
}

}  // namespace

LocalRatePrompt::LocalRatePrompt(PreferenceStore& prefs, int eventsBeforeAsking)
    : prefs_(prefs), eventsBeforeAsking_(std::max(1, eventsBeforeAsking)) {
    registerServiceTypes();
}

LocalRatePrompt::~LocalRatePrompt() {
    ui::removeNow(dialog_);
}

void LocalRatePrompt::countCustomEvent() {
    const int32_t events = prefs_.getInt(kEventsKey, 0);
    // Stops at INT32_MAX, since adding one more would overflow a signed integer.
    prefs_.setInt(kEventsKey, events < INT32_MAX ? events + 1 : events);
}

bool LocalRatePrompt::isShowing() const {
    return ui::isShowing(dialog_);
}

void LocalRatePrompt::showRatePopup() {
    if (isShowing() || !Engine::exists() || prefs_.getInt(kAnsweredKey, 0) == 1 ||
        prefs_.getInt(kEventsKey, 0) < eventsBeforeAsking_) {
        return;
    }
    ui::Dialog d = ui::dialog("Rate Dialog", 380, "Enjoying Rotorfall?");
    ui::label(d.window, "Text",
              "If you like the game, a rating in the store helps us a lot. It takes a minute.",
              {0, 30}, {ui::kDialogWidth - 100, 100}, 24);
    choiceButton(d.window, "Rate", "RATE NOW", "rate", -270, ui::kConfirm);
    choiceButton(d.window, "Later", "LATER", "later", 0, ui::kSecondary);
    choiceButton(d.window, "Never", "NO THANKS", "never", 270, ui::kSecondary);
    ServicePanel& panel = *d.root.getComponent<ServicePanel>();
    // The choice is read at closing time, as the button sets it just before. A panel that is gone
    // gives an empty choice.
    panel.onClosed = [this, self = Ref<ServicePanel>(&panel)] {
        answer(self ? std::string_view(self->choice) : std::string_view());
    };
    dialog_ = d.root.ref();
}

void LocalRatePrompt::answer(std::string_view choice) {
    // Every answer restarts the count, so "later" asks again after another full round of events.
    // "rate" and "never" also set the flag that stops further popups.
    prefs_.setInt(kEventsKey, 0);
    if (choice == "rate" || choice == "never") {
        prefs_.setInt(kAnsweredKey, 1);
    }
    prefs_.flush();
    if (choice == "rate") {
        openLink(linkSettings().rateUs);
    }
}

}  // namespace rf
