// The local stand-ins for the ad-mediation package and the ad-network SDK. They show no
// advertisements: every placement is a clearly marked house panel (see house_ads.h) drawn with
// our UI above the game, in the live scene (a scene load removes it).
//
// LocalAdMediation keeps the player's consent in the preference store; it has interstitials and
// banners once initialised, an interstitial only while none is on screen.
// LocalAdNetwork keeps the last consent per consent type in the store; it always has something
// to show.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/core/handle.h"
#include "platform/services/ad_mediation.h"
#include "platform/services/ad_network.h"

namespace rf {

class PreferenceStore;

class LocalAdMediation final : public AdMediation {
  public:
    // 1 = personalised ads allowed, 0 = not; absent = never asked.
    static constexpr std::string_view kConsentKey = "services.mediation.user_consent";

    // prefs must outlive this object; interstitialSeconds > 0: how long a panel stays.
    LocalAdMediation(PreferenceStore& prefs, float interstitialSeconds);

    bool hasUserConsent() const override;
    bool userConsent() const override;
    void setUserConsent(bool consent) override;
    void initialize() override;
    bool isInitialized() const override { return initialized_; }
    bool isInterstitialAvailable() const override;
    void showInterstitial() override;
    bool isBannerAvailable() const override;
    void showBanner(BannerPosition position, BannerSize size) override;
    bool isShowingFullScreen() const override;

  private:
    PreferenceStore& prefs_;
    float interstitialSeconds_;
    bool initialized_ = false;
    ObjectRef interstitial_;
    ObjectRef banner_;
};

class LocalAdNetwork final : public AdNetwork {
  public:
    // Followed by the consent type ("pas"); 1 = enabled, 0 = not.
    static constexpr std::string_view kConsentKeyPrefix = "services.adnetwork.consent.";

    // prefs must outlive this object; the seconds (> 0) say how long full-screen panels stay.
    LocalAdNetwork(PreferenceStore& prefs, float splashSeconds, float interstitialSeconds);

    void setUserConsent(std::string_view consentType, bool enabled, int64_t timestampMs) override;
    void disableReturnAds() override;
    void showSplash(SplashTheme theme) override;
    void showInterstitial() override;
    void showBanner() override;
    bool isShowingFullScreen() const override;

    // The time of the last consent record, milliseconds since 1970-01-01 UTC; 0 before one.
    int64_t lastConsentTimestamp() const { return lastConsentTimestamp_; }
    bool returnAdsDisabled() const { return returnAdsDisabled_; }

  private:
    PreferenceStore& prefs_;
    float splashSeconds_;
    float interstitialSeconds_;
    int64_t lastConsentTimestamp_ = 0;
    bool returnAdsDisabled_ = false;
    ObjectRef fullScreen_;
    ObjectRef banner_;
};

}  // namespace rf
