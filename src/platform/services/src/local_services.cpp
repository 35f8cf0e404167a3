#include "platform/services/local_services.h"

#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/services/outside_links.h"

namespace rf {
namespace {

// Starts nothing: the address (already checked by the opener) is only logged.
bool logOnlyLauncher(const std::vector<std::string>& argv) {
    logInfo("link opener (headless): would open " + (argv.size() > 1 ? argv[1] : std::string()));
    return true;
}

LinkOpener makeOpener(LinkMode mode) {
    return mode == LinkMode::Desktop ? LinkOpener() : LinkOpener(logOnlyLauncher);
}

}  // namespace

LocalServices::LocalServices(PreferenceStore& prefs, const ServiceSettings& settings,
                             LinkMode links)
    : settings_(settings),
      opener_(makeOpener(links)),
      consent_(prefs, settings.possiblyInEea),
      mediation_(prefs, settings.interstitialSeconds),
      network_(prefs, settings.splashSeconds, settings.interstitialSeconds),
      rate_(prefs, settings.rateEventsBeforeAsking) {}

LocalServices::~LocalServices() {
    uninstall();
}

void LocalServices::install() {
    installLinkSettings(&settings_.links);
    installLinkOpener(&opener_);
    installShareSheet(&share_);
    installConsentDialogs(&consent_);
    installAdMediation(&mediation_);
    installAdNetwork(&network_);
    installRatePrompt(&rate_);
}

void LocalServices::uninstall() {
    // Only what is still ours: a real SDK installed over a stand-in stays.
    if (&linkSettings() == &settings_.links) {
        installLinkSettings(nullptr);
    }
    if (linkOpener() == &opener_) {
        installLinkOpener(nullptr);
    }
    if (shareSheet() == &share_) {
        installShareSheet(nullptr);
    }
    if (consentDialogs() == &consent_) {
        installConsentDialogs(nullptr);
    }
    if (adMediation() == &mediation_) {
        installAdMediation(nullptr);
    }
    if (adNetwork() == &network_) {
        installAdNetwork(nullptr);
    }
    if (ratePrompt() == &rate_) {
        installRatePrompt(nullptr);
    }
}

}  // namespace rf
