// The accessors of the outside services: services of the running engine
// (`engine.provide<ShareSheet>(&sheet)`, ...); everything here works (and answers "none") when
// the engine has none.
#include <string>

#include "platform/core/engine.h"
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

const char* consentStateName(ConsentState state) {
    switch (state) {
        case ConsentState::NotYetGiven:
            return "NotYetGiven";
        case ConsentState::Declined:
            return "Declined";
        case ConsentState::Granted:
            return "Granted";
    }
    // Reached only by a value outside the three enumerators, such as an unexpected number cast to
    // ConsentState. With no default label in the switch, compilers can warn when a new enumerator
    // is left out.
    return "NotYetGiven";
}

ShareSheet* shareSheet() {
    return Engine::runningService<ShareSheet>();
}
ConsentDialogs* consentDialogs() {
    return Engine::runningService<ConsentDialogs>();
}
AdMediation* adMediation() {
    return Engine::runningService<AdMediation>();
}
AdNetwork* adNetwork() {
    return Engine::runningService<AdNetwork>();
}
RatePrompt* ratePrompt() {
    return Engine::runningService<RatePrompt>();
}

// Looks the services up anew on each call, so one provided or withdrawn during the run is taken
// into account the next time. A service that is not installed counts as showing nothing.
bool anyServiceOverlayShowing() {
    const ConsentDialogs* consent = consentDialogs();
    const AdMediation* mediation = adMediation();
    const AdNetwork* network = adNetwork();
    const RatePrompt* rate = ratePrompt();
    return (consent && consent->isDialogOpen()) ||
           (mediation && mediation->isShowingFullScreen()) ||
           (network && network->isShowingFullScreen()) || (rate && rate->isShowing());
}

std::string pageUnderSite(std::string_view site, std::string_view path) {
    if (site.empty()) {
        return {};
    }
    // Strips every leading slash, so "site/" and "//a.html" still give "site/a.html"; an empty
    // path gives "site/".
    while (!path.empty() && path.front() == '/') {
        path.remove_prefix(1);
    }
    std::string page(site);
    // back() needs a non-empty string, which the early return for an empty site guarantees.
    if (page.back() != '/') {
        page += '/';
    }
    page += path;
    return page;
}

const LinkSettings& linkSettings() {
    // Static, so the returned reference stays valid after the call when no settings are provided.
    static const LinkSettings kEmpty;
    const LinkSettings* provided = Engine::runningService<const LinkSettings>();
    return provided ? *provided : kEmpty;
}
const LinkOpener* linkOpener() {
    return Engine::runningService<const LinkOpener>();
}

bool openLink(std::string_view url) {
    const LinkOpener* opener = linkOpener();
    if (!opener) {
        logWarning("no link opener is installed: the address is not opened");
        return false;
    }
    return opener->openUrl(url);
}

}  // namespace rf
