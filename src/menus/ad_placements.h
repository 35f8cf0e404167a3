// The components that place advertisements in a scene, each doing its work when it starts:
//   bannerset                asks the rating service to show its invitation, then shows a
//                            mediation banner (top when bannertop, else bottom) when one is
//                            available, unless the ad network is used (cekadstart's Use_Pelora)
//                            while Activate_banner_ads is off
//   LumoShowInterstitialAds  counts a moment of play for the rating service; with the ad network
//                            in use, the first and every fourth request (loadCount 0, 4, 8 ...)
//                            show the network's interstitial and the others the mediation's when
//                            it has one; without it, the mediation's when it has one
//   Banner, Interstitial, Splash   the ad network's default banner (bottom), default
//                            interstitial, and splash with its first template theme
// cekadstart names the scene's adsstart (usually a disabled one that only holds the switches);
// empty, the ad network counts as not in use. Missing services are skipped with a warning.
#pragma once

#include "menus/ads_start.h"
#include "platform/core/component.h"
#include "platform/core/type_registry.h"

class bannerset : public rf::Component {
  public:
    bool bannertop = false;  // the banner along the top edge instead of the bottom
    bool Activate_banner_ads = false;
    rf::Ref<adsstart> cekadstart;

    void onStart() override;

    static void describe(rf::TypeBuilder<bannerset>& t) {
        t.field("bannertop", &bannerset::bannertop);
        t.field("Activate_banner_ads", &bannerset::Activate_banner_ads);
        t.field("cekadstart", &bannerset::cekadstart);
    }
};

class LumoShowInterstitialAds : public rf::Component {
  public:
    rf::Ref<adsstart> cekadstart;
    // Interstitial requests so far in this application run (class-wide).
    inline static int loadCount = 0;

    void onStart() override;

    static void describe(rf::TypeBuilder<LumoShowInterstitialAds>& t) {
        t.field("cekadstart", &LumoShowInterstitialAds::cekadstart);
    }
};

class Banner : public rf::Component {
  public:
    void onStart() override;
};

class Interstitial : public rf::Component {
  public:
    void onStart() override;
};

class Splash : public rf::Component {
  public:
    void onStart() override;
};
