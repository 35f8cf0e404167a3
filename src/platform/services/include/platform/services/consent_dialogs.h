// The consent-dialog service: whether the player accepted the terms of service, the stored
// consent state per consent identifier ("Ads"), the region test, and the two dialogs that ask for
// them. The local stand-in (local_consent_dialogs.h) draws the dialogs with our UI and keeps the
// answers in the preference store; a real consent package replaces it by implementing this
// interface and installing it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace rf {

// Stored answer for one consent identifier; the numbers are those the store keeps.
enum class ConsentState : int32_t {
    NotYetGiven = 0,
    Declined = 1,
    Granted = 2,
};

const char* consentStateName(ConsentState state);

// An address a dialog offers to open, with the words on its button.
struct DialogLink {
    std::string label;  // UTF-8, short ("Privacy Policy")
    std::string url;    // an http or https address; an empty one is left out of the dialog
};

// One switchable part of the consent dialog.
struct ConsentSection {
    std::string id;                     // the consent identifier the answer is stored under ("Ads")
    std::string title;                  // heading, UTF-8
    std::string text;                   // explanation, UTF-8
    std::string switchLabel = "Allow";  // the words on its ON/OFF switch, short
};

struct ConsentDialogContent {
    std::vector<ConsentSection> sections;
    std::vector<DialogLink> privacyPolicyLinks;  // shown in this order
};

class ConsentDialogs {
  public:
    virtual ~ConsentDialogs() = default;

    virtual bool isTermsOfServiceAccepted() const = 0;
    virtual ConsentState consentState(std::string_view id) const = 0;
    // The region test: true when the player may be in the European Economic Area.
    virtual bool isPossiblyInEea() const = 0;

    // Shows the terms dialog with the given links (one or more); accepting stores the
    // acceptance, closes the dialog and then calls onClosed.
    virtual void showTermsDialog(const std::vector<DialogLink>& links,
                                 std::function<void()> onClosed) = 0;
    // Shows the consent dialog; closing it stores one state per section. Wait for
    // isDialogOpen() to turn false to read the answers.
    virtual void showConsentDialog(const ConsentDialogContent& content) = 0;
    // True while a dialog of this service is on screen.
    virtual bool isDialogOpen() const = 0;
};

// The running engine's consent service, or nullptr (then no dialog is shown and ads stay off).
ConsentDialogs* consentDialogs();

}  // namespace rf
