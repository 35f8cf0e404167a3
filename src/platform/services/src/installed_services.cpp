// The accessors of the installed outside services. Each is a plain pointer the app sets for its
// run; everything here works (and answers "none") when nothing is installed.
#include <string>

#include "platform/core/log.h"
#include "platform/services/ad_mediation.h"
#include "platform/services/ad_network.h"
#include "platform/services/consent_dialogs.h"
#include "platform/services/link_opener.h"
#include "platform/services/outside_links.h"
#include "platform/services/rate_prompt.h"
#include "platform/services/service_overlays.h"
#include "platform/services/share_sheet.h"

namespace rf {
namespace {

struct Installed {
    ShareSheet* share = nullptr;
    ConsentDialogs* consent = nullptr;
    AdMediation* mediation = nullptr;
    AdNetwork* network = nullptr;
    RatePrompt* rate = nullptr;
    const LinkOpener* opener = nullptr;
    const LinkSettings* links = nullptr;
};

Installed& installed() {
    static Installed services;
    return services;
}

}  // namespace

const char* consentStateName(ConsentState state) {
    switch (state) {
        case ConsentState::NotYetGiven:
            return "NotYetGiven";
        case ConsentState::Declined:
            return "Declined";
        case ConsentState::Granted:
            return "Granted";
    }
    return "NotYetGiven";
}

ShareSheet* shareSheet() {
    return installed().share;
}
void installShareSheet(ShareSheet* sheet) {
    installed().share = sheet;
}
ConsentDialogs* consentDialogs() {
    return installed().consent;
}
void installConsentDialogs(ConsentDialogs* dialogs) {
    installed().consent = dialogs;
}
AdMediation* adMediation() {
    return installed().mediation;
}
void installAdMediation(AdMediation* mediation) {
    installed().mediation = mediation;
}
AdNetwork* adNetwork() {
    return installed().network;
}
void installAdNetwork(AdNetwork* network) {
    installed().network = network;
}
RatePrompt* ratePrompt() {
    return installed().rate;
}
void installRatePrompt(RatePrompt* prompt) {
    installed().rate = prompt;
}

bool anyServiceOverlayShowing() {
    const Installed& s = installed();
    return (s.consent && s.consent->isDialogOpen()) ||
           (s.mediation && s.mediation->isShowingFullScreen()) ||
           (s.network && s.network->isShowingFullScreen()) || (s.rate && s.rate->isShowing());
}

std::string pageUnderSite(std::string_view site, std::string_view path) {
    if (site.empty()) {
        return {};
    }
    while (!path.empty() && path.front() == '/') {
        path.remove_prefix(1);
    }
    std::string page(site);
    if (page.back() != '/') {
        page += '/';
    }
    page += path;
    return page;
}

const LinkSettings& linkSettings() {
    static const LinkSettings kEmpty;
    return installed().links ? *installed().links : kEmpty;
}
void installLinkSettings(const LinkSettings* settings) {
    installed().links = settings;
}
const LinkOpener* linkOpener() {
    return installed().opener;
}
void installLinkOpener(const LinkOpener* opener) {
    installed().opener = opener;
}

bool openLink(std::string_view url) {
    const LinkOpener* opener = installed().opener;
    if (!opener) {
        logWarning("no link opener is installed: the address is not opened");
        return false;
    }
    return opener->openUrl(url);
}

}  // namespace rf
