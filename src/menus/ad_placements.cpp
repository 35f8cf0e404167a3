/*
 * Each component here asks for its ad once, in onStart, and keeps no hold on it afterwards. The
 * service is looked up at that moment, and a null pointer skips the ad. bannerset and
 * LumoShowInterstitialAds first read the scene's adsstart to settle between mediation and ad
 * network, while the other three go straight to the network. loadCount is static, so it outlives
 * the component that raised it.
 */
#include "menus/ad_placements.h"

#include <string>

#include "platform/core/log.h"
#include "platform/services/ad_mediation.h"
#include "platform/services/ad_network.h"
#include "platform/services/rate_prompt.h"

namespace {

// An empty cekadstart gives false, so bannerset goes on to its banner and LumoShowInterstitialAds
// keeps to the mediation.
bool usesAdNetwork(const rf::Ref<adsstart>& settings) {
    const adsstart* s = settings.get();
    return s && s->Use_Pelora;
}

rf::AdMediation* mediationFor(const char* placement) {
    rf::AdMediation* mediation = rf::adMediation();
    if (!mediation) {
        rf::logWarningOnce(std::string(placement) + ": no ad mediation service is installed");
    }
    return mediation;
}

rf::AdNetwork* networkFor(const char* placement) {
    rf::AdNetwork* network = rf::adNetwork();
    if (!network) {
        rf::logWarningOnce(std::string(placement) + ": no ad network is installed");
    }
    return network;
}

}  // namespace

void bannerset::onStart() {
    if (rf::RatePrompt* rate = rf::ratePrompt()) {
        rate->showRatePopup();
    }
    if (usesAdNetwork(cekadstart) && !Activate_banner_ads) {
        return;
    }
    rf::AdMediation* mediation = mediationFor("bannerset");
    if (mediation && mediation->isBannerAvailable()) {
        mediation->showBanner(bannertop ? rf::BannerPosition::Top : rf::BannerPosition::Bottom,
                              rf::BannerSize::SmartBanner);
    }
}

void LumoShowInterstitialAds::onStart() {
    if (rf::RatePrompt* rate = rf::ratePrompt()) {
        rate->countCustomEvent();
    }
    rf::AdMediation* mediation = mediationFor("LumoShowInterstitialAds");
    const bool mediationHasOne = mediation && mediation->isInterstitialAvailable();
    if (usesAdNetwork(cekadstart)) {
        // Counts 1, 2 and 3 prefer the mediation, but fall through to the network when it has
        // nothing ready. At count 4, 4 % 4 is 0, so the network is asked even if the mediation has
        // one.
        if (loadCount % 4 != 0 && mediationHasOne) {
            mediation->showInterstitial();
        } else if (rf::AdNetwork* network = networkFor("LumoShowInterstitialAds")) {
            network->showInterstitial();
        }
        // Raised even when neither service could show anything, so the rotation moves on
        // regardless.
        loadCount += 1;
    } else if (mediationHasOne) {
        mediation->showInterstitial();
    }
}

void Banner::onStart() {
    if (rf::AdNetwork* network = networkFor("Banner")) {
        network->showBanner();
    }
}

void Interstitial::onStart() {
    if (rf::AdNetwork* network = networkFor("Interstitial")) {
        network->showInterstitial();
    }
}

void Splash::onStart() {
    if (rf::AdNetwork* network = networkFor("Splash")) {
        network->showSplash(rf::SplashTheme::FirstTemplate);
    }
}
