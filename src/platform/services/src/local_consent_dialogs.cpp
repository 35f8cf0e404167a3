/*
 * Builds the terms and privacy-choice dialogs, and stores their answers in the preference store
 * when they close. Each show method passes canOpen(), drops links without an address, works out
 * the window height, then lays the content out from the top with a running y. The answers are
 * saved in the panel's onClosed callback, not while the player is still choosing. dialog_ refers
 * to the one dialog that may be open, and both kinds share it.
 */
#include "platform/services/local_consent_dialogs.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "house_ads.h"
#include "panel_builder.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/prefs/preference_store.h"
#include "platform/services/service_panel.h"

namespace rf {
namespace {

namespace ui = service_ui;

using service_ui::kDialogWidth;
constexpr Vec2 kLinkSize{250, 52};
constexpr Vec2 kConfirmSize{380, 80};

std::string stateKey(std::string_view id) {
    return std::string(LocalConsentDialogs::kStateKeyPrefix) + std::string(id);
}

// Filtering comes before the layout, so the height and the row arithmetic count only links that
// get a button. The order is kept.
std::vector<DialogLink> nonEmpty(const std::vector<DialogLink>& links) {
    std::vector<DialogLink> kept;
    std::copy_if(links.begin(), links.end(), std::back_inserter(kept),
                 [](const DialogLink& l) { return !l.url.empty(); });
    return kept;
}

float linkRowsHeight(size_t links) {
    // Rounds up to whole rows: 4 links give (4 + 2) / 3 = 2 rows, so a height of 2 * (52 + 14) =
    // 132. No links give 0, and the block takes no space.
    const size_t rows = (links + 2) / 3;
    return rows * (kLinkSize.y + 14);
}

// Link buttons three to a row, from the top edge `top` of their block downwards.
void addLinks(SceneObject& window, const std::vector<DialogLink>& links, float top) {
    for (size_t i = 0; i < links.size(); ++i) {
        const size_t row = i / 3, column = i % 3;
        // The last row may be short: with 5 links, row 1 holds min(3, 5 - 3) = 2.
        const size_t inRow = std::min<size_t>(3, links.size() - row * 3);
        // Centres the row on x = 0 with a step of 250 + 16 = 266. Three links sit at -266, 0 and
        // 266, two at -133 and 133.
        const float x = (float(column) - (float(inRow) - 1) * 0.5f) * (kLinkSize.x + 16);
        const float y = top - kLinkSize.y * 0.5f - float(row) * (kLinkSize.y + 14);
        SceneObject& link = ui::button(window, "Link " + std::to_string(i + 1), links[i].label,
                                       {x, y}, kLinkSize, ui::kLink, nullptr, "Open", 19);
        // The button was built with a null target, so its click goes to its own object, where this
        // component receives "Open".
        link.addComponent<ServiceLinkButton>()->url = links[i].url;
    }
}

}  // namespace

LocalConsentDialogs::LocalConsentDialogs(PreferenceStore& prefs, bool possiblyInEea)
    : prefs_(prefs), possiblyInEea_(possiblyInEea) {
    registerServiceTypes();
}

// An open dialog holds a callback that captures this, so it must not outlive this object.
LocalConsentDialogs::~LocalConsentDialogs() {
    ui::removeNow(dialog_);
}

bool LocalConsentDialogs::isTermsOfServiceAccepted() const {
    return prefs_.getInt(kTermsAcceptedKey, 0) == 1;
}

// Reads back the numbers that the consent dialog writes by casting ConsentState, so Declined must
// stay 1 and Granted 2. A missing key or any other number counts as not yet given.
ConsentState LocalConsentDialogs::consentState(std::string_view id) const {
    const int32_t stored = prefs_.getInt(stateKey(id), 0);
    return stored == 1   ? ConsentState::Declined
           : stored == 2 ? ConsentState::Granted
                         : ConsentState::NotYetGiven;
}

// A dialog whose destruction is requested but not yet carried out counts as closed.
bool LocalConsentDialogs::isDialogOpen() const {
    const SceneObject* d = dialog_.get();
    return d && !d->destroyRequested();
}

bool LocalConsentDialogs::canOpen(std::string_view what) const {
    if (!Engine::exists()) {
        logWarning("consent dialogs: no engine runs, the " + std::string(what) + " is not shown");
        return false;
    }
    if (isDialogOpen()) {
        logWarning("consent dialogs: a dialog is already open, the " + std::string(what) +
                   " is not shown");
        return false;
    }
    return true;
}

void LocalConsentDialogs::showTermsDialog(const std::vector<DialogLink>& links,
                                          std::function<void()> onClosed) {
    if (!canOpen("terms dialog")) {
        return;
    }
    const std::vector<DialogLink> shown = nonEmpty(links);
    const float linksHeight = linkRowsHeight(shown.size());
    // Title area, text, links, gap, button and bottom margin, in the order in which y walks down
    // below. With two links it is 100 + 150 + 66 + 30 + 80 + 40 = 466; y then starts at 133 and
    // the button ends at -193, 40 above the window's bottom edge at -233. Change a step below and
    // this sum must follow.
    const float height = 100 + 150 + linksHeight + 30 + kConfirmSize.y + 40;
    ui::Dialog d = ui::dialog("Terms Dialog", height, "Terms of Service");
    float y = height * 0.5f - 100;
    ui::label(d.window, "Text",
              "Welcome to Rotorfall! Please read our Terms of Service and Privacy Policy. By "
              "tapping ACCEPT you agree to them.",
              {0, y - 65}, {kDialogWidth - 100, 130}, 24);
    y -= 150;
    addLinks(d.window, shown, y);
    y -= linksHeight + 30;
    ui::button(d.window, "Accept", "ACCEPT", {0, y - kConfirmSize.y * 0.5f}, kConfirmSize,
               ui::kConfirm, &d.root, "Close", 28);
    // Closing the panel is what counts as acceptance. It is stored before the caller's callback
    // runs, so isTermsOfServiceAccepted() is already true in there.
    d.root.getComponent<ServicePanel>()->onClosed = [this, onClosed = std::move(onClosed)] {
        prefs_.setInt(kTermsAcceptedKey, 1);
        prefs_.flush();
        if (onClosed) {
            onClosed();
        }
    };
    dialog_ = d.root.ref();
}

void LocalConsentDialogs::showConsentDialog(const ConsentDialogContent& content) {
    if (!canOpen("consent dialog")) {
        return;
    }
    const std::vector<DialogLink> shown = nonEmpty(content.privacyPolicyLinks);
    // One section's title, text and switch; y moves down by this much per section. One section
    // without links makes the window 100 + 300 + 0 + 30 + 80 + 40 = 550 high.
    constexpr float kSectionHeight = 60 + 130 + 110;
    const float linksHeight = linkRowsHeight(shown.size());
    const float height = 100 + kSectionHeight * float(content.sections.size()) + linksHeight + 30 +
                         kConfirmSize.y + 40;
    ui::Dialog d = ui::dialog("Consent Dialog", height, "Your privacy choices");
    float y = height * 0.5f - 100;
    struct Answer {
        std::string id;
        Ref<ServiceToggle> toggle;
    };
    std::vector<Answer> answers;
    for (size_t i = 0; i < content.sections.size(); ++i) {
        const ConsentSection& section = content.sections[i];
        ui::label(d.window, "Section Title " + std::to_string(i + 1), section.title, {0, y - 25},
                  {kDialogWidth - 100, 50}, 28, Color::white(), true);
        ui::label(d.window, "Section Text " + std::to_string(i + 1), section.text, {0, y - 125},
                  {kDialogWidth - 100, 120}, 21, {0.85f, 0.87f, 0.92f, 1});
        SceneObject& switchButton =
            ui::button(d.window, "Switch " + std::to_string(i + 1), "", {0, y - 235}, {460, 70},
                       ui::kSecondary, nullptr, "Toggle", 26);
        ServiceToggle& toggle = *switchButton.addComponent<ServiceToggle>();
        toggle.caption = section.switchLabel;
        // Only an earlier grant starts switched on; a refusal and a question not yet answered both
        // start off.
        toggle.isOn = consentState(section.id) == ConsentState::Granted;
        // "Label" is the name button() gives its text child. The result is used unchecked, so the
        // two names must stay the same.
        toggle.label = switchButton.findChild("Label")->getComponent<UiText>();
        toggle.showState();
        answers.push_back({section.id, &toggle});
        y -= kSectionHeight;
    }
    addLinks(d.window, shown, y);
    y -= linksHeight + 30;
    ui::button(d.window, "Save", "SAVE AND CONTINUE", {0, y - kConfirmSize.y * 0.5f}, kConfirmSize,
               ui::kConfirm, &d.root, "Close", 28);
    d.root.getComponent<ServicePanel>()->onClosed = [this, answers = std::move(answers)] {
        for (const Answer& a : answers) {
            // A toggle that no longer exists is saved as declined. Every listed section gets an
            // answer here, so none of them stays in the not-yet-given state.
            const bool on = a.toggle && a.toggle->isOn;
            prefs_.setInt(stateKey(a.id), static_cast<int32_t>(on ? ConsentState::Granted
                                                                  : ConsentState::Declined));
        }
        prefs_.flush();
    };
    dialog_ = d.root.ref();
}

}  // namespace rf
