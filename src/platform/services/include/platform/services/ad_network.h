// The ad-network service: a second ad source called directly, with its own consent record,
// splash, interstitial and banner. The local stand-in (local_ads.h) shows clearly marked house
// panels; a real network SDK replaces it by implementing this interface and providing it to the
// engine.
#pragma once

#include <cstdint>
#include <string_view>

namespace rf {

// How the splash advertisement looks: the network's default, or its first template theme.
enum class SplashTheme { Default, FirstTemplate };

class AdNetwork {
  public:
    virtual ~AdNetwork() = default;

    // Records a consent: its type (the game sends "pas"), whether it is given, and when, in
    // milliseconds since 1970-01-01 UTC.
    virtual void setUserConsent(std::string_view consentType, bool enabled,
                                int64_t timestampMs) = 0;
    // No advertisement when the player comes back to the application.
    virtual void disableReturnAds() = 0;
    virtual void showSplash(SplashTheme theme) = 0;
    // The default interstitial (the network picks its type).
    virtual void showInterstitial() = 0;
    // The default banner, along the bottom edge.
    virtual void showBanner() = 0;

    // True while a full-screen advertisement of this service is on screen.
    virtual bool isShowingFullScreen() const = 0;
};

// The running engine's ad network, or nullptr (then no advertisement is shown).
AdNetwork* adNetwork();

}  // namespace rf
