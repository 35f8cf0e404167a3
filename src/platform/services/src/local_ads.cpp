/*
 * Shows ads built as in-game panels and banners, behind two separate ad interfaces. Each class
 * holds a reference to its latest full-screen ad, which blocks another full-screen one while it is
 * up, and to its banner, which is replaced on a new request. LocalAdMediation shows nothing until
 * initialize() has run; LocalAdNetwork has no such step. Consent answers go to the preference
 * store and do not influence which ad appears.
 */
#include "platform/services/local_ads.h"

#include <string>

#include "house_ads.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/prefs/preference_store.h"
#include "platform/services/service_panel.h"

namespace rf {
namespace {

constexpr const char* kMediationName = "ad mediation";
constexpr const char* kNetworkName = "ad network";

bool canShow(const char* service, const char* what) {
    if (!Engine::exists()) {
        logWarning(std::string(service) + ": no engine runs, the " + what + " is not shown");
        return false;
    }
    return true;
}

// The new banner is already built when this runs, because it is an argument, so the old one is
// destroyed second. A null get() means there is no earlier banner to remove.
void replaceBanner(ObjectRef& banner, ObjectRef shown) {
    if (SceneObject* old = banner.get()) {
        destroy(*old);
    }
    banner = shown;
}

}  // namespace

LocalAdMediation::LocalAdMediation(PreferenceStore& prefs, float interstitialSeconds)
    : prefs_(prefs), interstitialSeconds_(interstitialSeconds) {
    registerServiceTypes();
}

// Tests only that the key exists, so a stored refusal (0) counts as an answer. userConsent()
// returns false both for a refusal and for no answer; this method tells the two apart.
bool LocalAdMediation::hasUserConsent() const {
    return prefs_.hasKey(kConsentKey);
}

bool LocalAdMediation::userConsent() const {
    return prefs_.getInt(kConsentKey, 0) == 1;
}

void LocalAdMediation::setUserConsent(bool consent) {
    prefs_.setInt(kConsentKey, consent ? 1 : 0);
    prefs_.flush();
}

void LocalAdMediation::initialize() {
    // A repeated call does nothing, so the logged consent is the one stored at the first call.
    if (initialized_) {
        return;
    }
    initialized_ = true;
    logInfo(std::string("ad mediation (local stand-in): initialised, personalised ads ") +
            (userConsent() ? "allowed" : "not allowed"));
}

bool LocalAdMediation::isInterstitialAvailable() const {
    return initialized_ && !isShowingFullScreen();
}

void LocalAdMediation::showInterstitial() {
    if (!isInterstitialAvailable()) {
        logInfo("ad mediation (local stand-in): no interstitial available");
        return;
    }
    if (canShow(kMediationName, "interstitial")) {
        interstitial_ = service_ui::houseInterstitial(kMediationName, interstitialSeconds_);
    }
}

bool LocalAdMediation::isBannerAvailable() const {
    return initialized_;
}

void LocalAdMediation::showBanner(BannerPosition position, BannerSize) {
    // Depends on initialize() alone, so a banner may be shown while an interstitial is up.
    if (!isBannerAvailable()) {
        logInfo("ad mediation (local stand-in): no banner available");
        return;
    }
    if (canShow(kMediationName, "banner")) {
        replaceBanner(banner_,
                      service_ui::houseBanner(kMediationName, position == BannerPosition::Top));
    }
}

bool LocalAdMediation::isShowingFullScreen() const {
    return service_ui::isShowing(interstitial_);
}

LocalAdNetwork::LocalAdNetwork(PreferenceStore& prefs, float splashSeconds,
                               float interstitialSeconds)
    : prefs_(prefs), splashSeconds_(splashSeconds), interstitialSeconds_(interstitialSeconds) {
    registerServiceTypes();
}

// Each consent type has its own key, prefix plus type, so answers do not overwrite each other. The
// timestamp is a single member: the latest call wins, whatever its type.
void LocalAdNetwork::setUserConsent(std::string_view consentType, bool enabled,
                                    int64_t timestampMs) {
    prefs_.setInt(std::string(kConsentKeyPrefix) + std::string(consentType), enabled ? 1 : 0);
    lastConsentTimestamp_ = timestampMs;
    logInfo("ad network (local stand-in): consent \"" + std::string(consentType) + "\" " +
            (enabled ? "given" : "refused") + " at " + std::to_string(timestampMs) + " ms UTC");
}

void LocalAdNetwork::disableReturnAds() {
    returnAdsDisabled_ = true;
}

void LocalAdNetwork::showSplash(SplashTheme theme) {
    // Splash and interstitial share fullScreen_, so either one blocks the other until it is gone.
    if (isShowingFullScreen() || !canShow(kNetworkName, "splash")) {
        return;
    }
    fullScreen_ = service_ui::houseSplash(
        kNetworkName, theme == SplashTheme::Default ? "default" : "first template", splashSeconds_);
}

void LocalAdNetwork::showInterstitial() {
    if (isShowingFullScreen() || !canShow(kNetworkName, "interstitial")) {
        return;
    }
    fullScreen_ = service_ui::houseInterstitial(kNetworkName, interstitialSeconds_);
}

void LocalAdNetwork::showBanner() {
    if (canShow(kNetworkName, "banner")) {
        replaceBanner(banner_, service_ui::houseBanner(kNetworkName, false));
    }
}

bool LocalAdNetwork::isShowingFullScreen() const {
    return service_ui::isShowing(fullScreen_);
}

}  // namespace rf
