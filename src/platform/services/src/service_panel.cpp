/*
 * Runs the service panels: closing them once, by a button or when a countdown ends, and handling
 * clicks on choice, link and toggle buttons. A choice button stores its answer in the enclosing
 * panel and closes it, and the panel's onClosed callback carries the result to the service.
 */
#include "platform/services/service_panel.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/services/outside_links.h"

namespace rf {

void ServicePanel::Close() {
    // The flag is set before the callback runs, so a Close() from inside it does nothing.
    if (closed_) {
        return;
    }
    closed_ = true;
    // Taken out first: the callback may open the next panel of the same service.
    std::function<void()> callback = std::move(onClosed);
    onClosed = nullptr;
    if (callback) {
        callback();
    }
    destroy(object());
}

void ServicePanel::onStart() {
    showCountdown();
}

void ServicePanel::onFrame() {
    // Zero or less at the start means no countdown: the panel stays until something calls Close().
    if (closed_ || secondsLeft <= 0) {
        return;
    }
    // Unscaled time, so the countdown goes on while the game's time is paused.
    secondsLeft -= Time::unscaledDeltaTime();
    if (secondsLeft <= 0) {
        Close();
        return;
    }
    showCountdown();
}

void ServicePanel::showCountdown() {
    if (UiText* text = countdownText.get(); text && secondsLeft > 0) {
        // Rounds up, so 2.1 seconds left shows 3 and the text does not reach 0.
        text->text = "Closes in " + std::to_string(static_cast<int>(std::ceil(secondsLeft)));
    }
}

void ServiceChoice::Choose() {
    ServicePanel* panel = object().getComponentInParent<ServicePanel>();
    if (!panel || panel->isClosed()) {
        return;
    }
    // Stored before closing, because the onClosed callback reads it.
    panel->choice = choice;
    panel->Close();
}

void ServiceLinkButton::Open() {
    openLink(url);
}

void ServiceToggle::Toggle() {
    isOn = !isOn;
    showState();
}

void ServiceToggle::showState() {
    if (UiText* text = label.get()) {
        text->text = caption + (isOn ? ": ON" : ": OFF");
    }
}

void registerServiceTypes() {
    TypeRegistry& r = TypeRegistry::global();
    r.add<ServicePanel>("ServicePanel");
    r.add<ServiceChoice>("ServiceChoice");
    r.add<ServiceLinkButton>("ServiceLinkButton");
    r.add<ServiceToggle>("ServiceToggle");
}

}  // namespace rf
