// LocalConsentDialogs: the stand-in for an outside consent package. It keeps the answers in the
// preference store under keys of its own and draws both dialogs with our UI, above the game:
//   terms dialog    the terms and privacy links as buttons and ACCEPT, which stores the
//                   acceptance and then calls the dialog's callback
//   consent dialog  each section's title and text with an ON/OFF switch (off unless the stored
//                   answer is "granted"), the privacy-policy links, and SAVE AND CONTINUE, which
//                   stores Granted or Declined per section
// The region test is a setting (services.json). One dialog at a time: asking for a second while
// one is open is refused with a warning. Dialogs belong to the live scene: a scene load removes
// an open one, unanswered.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/handle.h"
#include "platform/services/consent_dialogs.h"

namespace rf {

class PreferenceStore;

class LocalConsentDialogs final : public ConsentDialogs {
  public:
    // 1 once the terms were accepted.
    static constexpr std::string_view kTermsAcceptedKey = "services.consent.terms_accepted";
    // Followed by the consent identifier; holds a ConsentState number.
    static constexpr std::string_view kStateKeyPrefix = "services.consent.state.";

    // prefs must outlive this object.
    LocalConsentDialogs(PreferenceStore& prefs, bool possiblyInEea);
    // Removes a dialog still open, unanswered.
    ~LocalConsentDialogs() override;
    LocalConsentDialogs(const LocalConsentDialogs&) = delete;
    LocalConsentDialogs& operator=(const LocalConsentDialogs&) = delete;

    bool isTermsOfServiceAccepted() const override;
    ConsentState consentState(std::string_view id) const override;
    bool isPossiblyInEea() const override { return possiblyInEea_; }
    void showTermsDialog(const std::vector<DialogLink>& links,
                         std::function<void()> onClosed) override;
    void showConsentDialog(const ConsentDialogContent& content) override;
    bool isDialogOpen() const override;

  private:
    bool canOpen(std::string_view what) const;

    PreferenceStore& prefs_;
    bool possiblyInEea_;
    ObjectRef dialog_;
};

}  // namespace rf
