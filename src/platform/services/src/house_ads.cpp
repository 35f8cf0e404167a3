/*
 * Builds the house panels on overlay canvases and returns each as an ObjectRef, which isShowing
 * and removeNow take later. The interstitial and the splash both start from fullScreenPanel, which
 * supplies the timer, countdown and close button, and then add their own content to its
 * background. The banner gets no ServicePanel here, so it has no timer or close button.
 */
#include "house_ads.h"

#include "panel_builder.h"
#include "platform/core/engine.h"
#include "platform/services/service_panel.h"
#include "platform/ui/ui_image.h"

namespace rf::service_ui {
namespace {

constexpr Color kAdBackground{0.07f, 0.09f, 0.14f, 1.0f};
constexpr Color kAdPanel{0.16f, 0.20f, 0.30f, 1.0f};
constexpr Color kMuted{0.75f, 0.78f, 0.85f, 1.0f};

// A full-screen house panel with its countdown and close button; returns its root.
SceneObject& fullScreenPanel(const std::string& name, float seconds) {
    SceneObject& root = overlayCanvas(name);
    ServicePanel& panel = *root.addComponent<ServicePanel>();
    panel.secondsLeft = seconds;
    SceneObject& background = cover(root, "Background", kAdBackground, true);
    adBadge(background, {-560, 310});
    label(background, "Marking", "HOUSE AD", {-420, 310}, {200, 40}, 24, kAdYellow, true,
          TextAlignment::MiddleLeft);
    // The text starts empty because ServicePanel writes it: with 4.2 seconds left it reads "Closes
    // in 5".
    panel.countdownText = &label(background, "Countdown", "", {330, 310}, {220, 40}, 22, kMuted,
                                 false, TextAlignment::MiddleRight);
    // The click reaches ServicePanel on root through the operation name "Close", so this string
    // must match the one registered in ServicePanel::describe.
    button(background, "Close", "CLOSE", {540, 310}, {160, 60}, kSecondary, &root, "Close", 24);
    return root;
}

}  // namespace

ObjectRef houseInterstitial(const std::string& source, float seconds) {
    SceneObject& root = fullScreenPanel("House Interstitial", seconds);
    // Relies on fullScreenPanel naming its cover "Background"; the pointer is dereferenced
    // directly, so a rename has to be made in both places and in houseSplash.
    SceneObject& background = *root.findChild("Background");
    SceneObject& card = box(background, "Card", {0, -20}, {900, 460}, kAdPanel);
    label(card, "Headline", "Five heroes. One tower.", {0, 130}, {840, 80}, 52, Color::white(),
          true);
    label(card, "Body",
          "Unlock Viper, Falcon, Ghost and Titan in the shop with the coins you win in "
          "missions.",
          {0, 10}, {800, 110}, 28);
    label(card, "Source", "This panel stands in for an advertisement (" + source + ").", {0, -150},
          {840, 40}, 20, kMuted);
    return root.ref();
}

ObjectRef houseSplash(const std::string& source, const std::string& theme, float seconds) {
    SceneObject& root = fullScreenPanel("House Splash", seconds);
    SceneObject& background = *root.findChild("Background");
    label(background, "Logo", "ROTORFALL", {0, 60}, {1000, 120}, 96, Color::white(), true);
    label(background, "Tagline", "Ride the rotor. Clear the tower.", {0, -40}, {1000, 60}, 32,
          kAdYellow);
    label(background, "Source",
          "Splash advertisement stand-in (" + source + ", theme: " + theme + ").", {0, -250},
          {1000, 40}, 20, kMuted);
    return root.ref();
}

ObjectRef houseBanner(const std::string& source, bool atTop) {
    SceneObject& root = overlayCanvas("House Banner");
    SceneObject& strip = edgeStrip(root, "Strip", atTop, 80, kAdPanel);
    adBadge(strip, {-580, 0});
    label(strip, "Text", "HOUSE AD  -  Rotorfall: unlock new heroes in the shop", {-40, 8},
          {960, 40}, 24, Color::white(), true);
    label(strip, "Source", "banner stand-in (" + source + ")", {-40, -22}, {960, 26}, 16, kMuted);
    return root.ref();
}

// A reference that no longer resolves to an object is ignored, so a second call does nothing. The
// object is destroyed within this call, whereas ServicePanel::Close leaves it in place until the
// frame's end.
void removeNow(const ObjectRef& panel) {
    if (SceneObject* o = panel.get()) {
        o->scene().destroyImmediate(*o);
    }
}

bool isShowing(const ObjectRef& panel) {
    const SceneObject* o = panel.get();
    // A closed panel still exists until the frame's end; testing destroyRequested makes it count
    // as gone from the moment its removal is requested.
    return o && !o->destroyRequested();
}

}  // namespace rf::service_ui
