/*
 * Settles the player's ad consent and passes it to the services that show ads. onStart either
 * finds an answer and runs through to the splash, or opens a dialog and returns at once. In the
 * second case the rest happens later, in the terms dialog's callback or in the consent coroutine,
 * and both of these store the answer in the mediation before initialising it. The services are
 * fetched through global lookups that may give null, so code that runs after a wait asks for them
 * again.
 */
#include "menus/ads_start.h"

#include <vector>

#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/services/ad_mediation.h"
#include "platform/services/ad_network.h"
#include "platform/services/consent_dialogs.h"
#include "platform/services/outside_links.h"

namespace {

const char* yesNo(bool value) {
    return value ? "True" : "False";
}

// The mediation and consent services the flow needs; null (with a warning) when missing.
bool servicesPresent() {
    if (rf::consentDialogs() && rf::adMediation()) {
        return true;
    }
    rf::logWarning("adsstart: no consent or ad mediation service is installed, ads stay off");
    return false;
}

}  // namespace

void adsstart::onStart() {
    if (!servicesPresent()) {
        return;
    }
    // Must come before either dialog is opened, since both copy TOS_Link and Privacy_Link as they
    // stand.
    takeLinkDefaults();
    rf::ConsentDialogs& dialogs = *rf::consentDialogs();
    rf::AdMediation& mediation = *rf::adMediation();
    const rf::ConsentState state = dialogs.consentState(ADS_PERSONALIZATION_CONSENT);
    const bool mayBeInEea = dialogs.isPossiblyInEea();
    rf::logInfo(std::string("Terms of Service has been accepted: ") +
                yesNo(dialogs.isTermsOfServiceAccepted()));
    rf::logInfo(std::string("Ads personalization consent state: ") + rf::consentStateName(state));
    rf::logInfo(std::string("Is user possibly located in the EEA: ") + yesNo(mayBeInEea));

    // hasUserConsent tells only that an answer exists, and userConsent tells which. This test
    // comes first, so an answer held by the mediation wins over the dialog service's state and no
    // dialog opens.
    if (mediation.hasUserConsent()) {
        // The network hears the stored answer: a player who declined stays declined.
        mediation.initialize();
        reportConsentToNetwork(mediation.userConsent());
    } else if (Show_TOS_Type) {
        if (!dialogs.isTermsOfServiceAccepted()) {
            if (Show_for_All || mayBeInEea) {
                ShowTOS();
            }
            return;
        }
        // Accepted terms count as consent unless the stored state is Declined, so NotYetGiven
        // gives true here. Consent mode below is stricter.
        const bool consent = state != rf::ConsentState::Declined;
        mediation.setUserConsent(consent);
        reportConsentToNetwork(consent);
        mediation.initialize();
    } else {
        if (state == rf::ConsentState::NotYetGiven) {
            if (Show_for_All || mayBeInEea) {
                // The coroutine finishes after onStart has returned, so it has to initialise the
                // mediation itself.
                startCoroutine(ShowGDPRConsentDialogAndWait());
            }
            return;
        }
        // NotYetGiven has already returned above, so a state other than Granted is stored as a
        // refusal.
        const bool consent = state == rf::ConsentState::Granted;
        mediation.setUserConsent(consent);
        reportConsentToNetwork(consent);
        mediation.initialize();
    }
    Pelora();
}

// Fills only empty links, so addresses set in the scene are kept and calling it again changes
// nothing.
void adsstart::takeLinkDefaults() {
    const rf::LinkSettings& links = rf::linkSettings();
    if (TOS_Link.empty()) {
        TOS_Link = rf::pageUnderSite(links.site, rf::kTermsPagePath);
    }
    if (Privacy_Link.empty()) {
        Privacy_Link = rf::pageUnderSite(links.site, rf::kPrivacyPagePath);
    }
}

void adsstart::reportConsentToNetwork(bool enabled) {
    if (enabled) {
        gdprpeloratrue();
    } else {
        gdprpelorafalse();
    }
}

void adsstart::ShowTOS() {
    rf::ConsentDialogs* dialogs = rf::consentDialogs();
    if (!dialogs) {
        rf::logWarning("adsstart: no consent service is installed, no terms dialog");
        return;
    }
    std::vector<rf::DialogLink> links;
    if (Show_TOS_Link) {
        links.push_back({"Terms of Service", TOS_Link});
    }
    if (Show_Privacy_Link) {
        links.push_back({"Privacy Policy", Privacy_Link});
    }
    // With both link switches off there is nothing to list, and no dialog or callback follows.
    if (links.empty()) {
        return;
    }
    // The component may be gone by the time the dialog closes. The callback therefore holds a Ref
    // and tests it instead of capturing a bare this.
    dialogs->showTermsDialog(links, [self = rf::Ref<adsstart>(this)] {
        if (adsstart* flow = self.get()) {
            flow->TermsOfServiceDialogClosed();
        }
    });
}

// Closing the dialog is taken as acceptance, so consent is set to true without reading any state.
void adsstart::TermsOfServiceDialogClosed() {
    rf::logInfo("Accepted Terms of Service & set consent to true");
    if (rf::AdMediation* mediation = rf::adMediation()) {
        mediation->setUserConsent(true);
        mediation->initialize();
    }
}

// Shows the dialog, sleeps until it is closed, then copies the player's choice from the dialog
// service to the mediation. It reads the link fields without filling them, so takeLinkDefaults has
// to run first.
rf::Task adsstart::ShowGDPRConsentDialogAndWait() {
    rf::ConsentDialogs* dialogs = rf::consentDialogs();
    if (!dialogs) {
        rf::logWarning("adsstart: no consent service is installed, no consent dialog");
        co_return;
    }
    const rf::LinkSettings& links = rf::linkSettings();
    rf::ConsentDialogContent content;
    content.sections.push_back(
        {std::string(ADS_PERSONALIZATION_CONSENT), "Ads Personalization and Data Analitic",
         "When enabled, you'll see ads that are more relevant to you. Otherwise, you will still "
         "receive ads, but they will no longer be tailored toward you.",
         "Personalised ads"});
    content.privacyPolicyLinks = {{"Privacy Policy", Privacy_Link},
                                  {"Terms of Service", TOS_Link},
                                  {"Ad partner privacy", links.adProviderPrivacy1},
                                  {"Ad partner privacy", links.adProviderPrivacy2}};
    dialogs->showConsentDialog(content);
    // A missing service also ends the wait; otherwise the coroutine would never resume once the
    // service had gone.
    co_await rf::waitUntil([] {
        const rf::ConsentDialogs* d = rf::consentDialogs();
        return !d || !d->isDialogOpen();
    });
    // Frames may have passed during the wait, so the pointer taken before it is not reused.
    dialogs = rf::consentDialogs();
    rf::AdMediation* mediation = rf::adMediation();
    if (!dialogs || !mediation) {
        co_return;
    }
    // Only Granted becomes true; a dialog closed with no choice stored gives false.
    mediation->setUserConsent(dialogs->consentState(ADS_PERSONALIZATION_CONSENT) ==
                              rf::ConsentState::Granted);
    mediation->initialize();
}

// Fills the links itself because a disabled adsstart never runs onStart, yet a settings button may
// still call this.
void adsstart::OpenAdsConsent() {
    takeLinkDefaults();
    startCoroutine(ShowGDPRConsentDialogAndWait());
}

void adsstart::Pelora() {
    if (!Use_Pelora || !Activate_Pelora_Splash_Ads) {
        return;
    }
    if (rf::AdNetwork* network = rf::adNetwork()) {
        // Return ads are switched off before the splash is requested.
        network->disableReturnAds();
        network->showSplash(rf::SplashTheme::Default);
    }
}

// Both report methods check Use_Pelora themselves, so reportConsentToNetwork can call them without
// a test. The answer goes out stamped with the current UTC time in milliseconds.
void adsstart::gdprpeloratrue() {
    if (!Use_Pelora) {
        return;
    }
    if (rf::AdNetwork* network = rf::adNetwork()) {
        network->setUserConsent("pas", true, rf::Time::utcMilliseconds());
    }
}

void adsstart::gdprpelorafalse() {
    if (!Use_Pelora) {
        return;
    }
    if (rf::AdNetwork* network = rf::adNetwork()) {
        network->setUserConsent("pas", false, rf::Time::utcMilliseconds());
    }
}
