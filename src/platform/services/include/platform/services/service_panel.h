// The components behind the local services' dialogs and house advertisements, which are drawn
// with our UI components on a canvas of their own above the game's:
//   ServicePanel       the root of one dialog or panel: closes by a button ("Close") or by
//                      itself after a number of real seconds, then tells its service
//   ServiceChoice      a button that closes its panel with a named answer ("Choose")
//   ServiceLinkButton  a button that opens its address through openLink() ("Open")
//   ServiceToggle      an on/off switch of a dialog ("Toggle"), showing its state on its label
// Buttons reach them by their by-name operations, so a click goes through the ordinary UI path.
#pragma once

#include <functional>
#include <string>

#include "platform/core/component.h"
#include "platform/core/type_registry.h"
#include "platform/ui/ui_text.h"

namespace rf {

class ServicePanel : public Component {
  public:
    // Real seconds (the time scale does not slow it) until the panel closes by itself; 0 or
    // less: it stays until Close is called.
    float secondsLeft = 0;
    // Shows "Closes in N" with the whole seconds left, rounded up; may be empty.
    Ref<UiText> countdownText;
    // The answer the panel was closed with (see ServiceChoice); empty when closed otherwise.
    std::string choice;

    // Called once, when the panel closes (by Close or by its timer), before it goes away.
    std::function<void()> onClosed;

    // Closes the panel: onClosed runs, then the panel's object is destroyed at the frame's end.
    void Close();
    // True from the call of Close on.
    bool isClosed() const { return closed_; }

    void onStart() override;
    void onFrame() override;

    static void describe(TypeBuilder<ServicePanel>& t) {
        t.field("secondsLeft", &ServicePanel::secondsLeft);
        t.field("countdownText", &ServicePanel::countdownText);
        t.field("choice", &ServicePanel::choice).op("Close", &ServicePanel::Close);
    }

  private:
    void showCountdown();
    bool closed_ = false;
};

class ServiceChoice : public Component {
  public:
    std::string choice;  // the answer this button gives
    // Closes the nearest ServicePanel above (or on) this object with this choice.
    void Choose();

    static void describe(TypeBuilder<ServiceChoice>& t) {
        t.field("choice", &ServiceChoice::choice).op("Choose", &ServiceChoice::Choose);
    }
};

class ServiceLinkButton : public Component {
  public:
    std::string url;  // an http or https address; anything else is refused by openLink
    void Open();

    static void describe(TypeBuilder<ServiceLinkButton>& t) {
        t.field("url", &ServiceLinkButton::url).op("Open", &ServiceLinkButton::Open);
    }
};

class ServiceToggle : public Component {
  public:
    bool isOn = false;
    std::string caption;  // the label reads "caption: ON" or "caption: OFF"
    Ref<UiText> label;    // may be empty

    void Toggle();
    // Writes the state onto the label.
    void showState();

    static void describe(TypeBuilder<ServiceToggle>& t) {
        t.field("isOn", &ServiceToggle::isOn).field("caption", &ServiceToggle::caption);
        t.field("label", &ServiceToggle::label).op("Toggle", &ServiceToggle::Toggle);
    }
};

// Registers these components; the local services call it when they are made.
void registerServiceTypes();

}  // namespace rf
