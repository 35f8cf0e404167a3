/*
 * Owns one local object for each platform service and lends their addresses to the engine, where
 * game code can find them by interface type. install() provides them all; uninstall(), also run by
 * the destructor, takes back those still in place. LinkMode decides whether links are really
 * opened or only logged.
 */
#include "platform/services/local_services.h"

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/services/ad_mediation.h"
#include "platform/services/ad_network.h"
#include "platform/services/consent_dialogs.h"
#include "platform/services/outside_links.h"
#include "platform/services/rate_prompt.h"
#include "platform/services/share_sheet.h"

namespace rf {
namespace {

// Starts nothing: the address (already checked by the opener) is only logged.
bool logOnlyLauncher(const std::vector<std::string>& argv) {
    // The address is the second argument, after the program name; a shorter list logs an empty
    // text.
    logInfo("link opener (headless): would open " + (argv.size() > 1 ? argv[1] : std::string()));
    return true;
}

LinkOpener makeOpener(LinkMode mode) {
    return mode == LinkMode::Desktop ? LinkOpener() : LinkOpener(logOnlyLauncher);
}

// T must be the same type that install() used, const included, because the engine looks the
// service up by it.
template <typename T>
void withdraw(Engine& engine, T* ours) {
    if (engine.provided<T>() == ours) {
        engine.provide<T>(nullptr);
    }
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
    // The engine holds pointers to members of this object, which would dangle after destruction.
    uninstall();
}

// Needs a running engine, as it does not check for one. The members must stay at their addresses
// until uninstall().
void LocalServices::install() {
    Engine& engine = Engine::get();
    engine.provide<const LinkSettings>(&settings_.links);
    engine.provide<const LinkOpener>(&opener_);
    engine.provide<ShareSheet>(&share_);
    engine.provide<ConsentDialogs>(&consent_);
    engine.provide<AdMediation>(&mediation_);
    engine.provide<AdNetwork>(&network_);
    engine.provide<RatePrompt>(&rate_);
}

void LocalServices::uninstall() {
    // The engine may be gone before this object; then there is nothing to withdraw from.
    if (!Engine::exists()) {
        return;
    }
    // Only what is still ours: a real SDK provided over a stand-in stays.
    Engine& engine = Engine::get();
    withdraw<const LinkSettings>(engine, &settings_.links);
    withdraw<const LinkOpener>(engine, &opener_);
    withdraw<ShareSheet>(engine, &share_);
    withdraw<ConsentDialogs>(engine, &consent_);
    withdraw<AdMediation>(engine, &mediation_);
    withdraw<AdNetwork>(engine, &network_);
    withdraw<RatePrompt>(engine, &rate_);
}

}  // namespace rf
