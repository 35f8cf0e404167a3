// The ad-mediation service: the player's advertising consent, initialisation, and the
// interstitials and banners it fills from its ad sources. The local stand-in (local_ads.h) shows
// clearly marked house panels instead of advertisements; a real mediation package replaces it by
// implementing this interface and providing it to the engine.
#pragma once

namespace rf {

enum class BannerPosition { Top, Bottom };
// Banner sizes the game asks for: the full-width banner of the screen's width.
enum class BannerSize { SmartBanner };

class AdMediation {
  public:
    virtual ~AdMediation() = default;

    // True once a consent answer has been stored (in this run or an earlier one).
    virtual bool hasUserConsent() const = 0;
    // The stored answer: true = personalised ads allowed; false when declined or not yet asked.
    virtual bool userConsent() const = 0;
    // Stores the answer: true = personalised ads allowed.
    virtual void setUserConsent(bool consent) = 0;
    // Starts the ad sources; nothing is available before. Calling it again changes nothing.
    virtual void initialize() = 0;
    virtual bool isInitialized() const = 0;

    virtual bool isInterstitialAvailable() const = 0;
    // Full-screen advertisement; does nothing (with a log line) when none is available.
    virtual void showInterstitial() = 0;
    virtual bool isBannerAvailable() const = 0;
    // A banner along the top or bottom edge of the current scene (one at a time).
    virtual void showBanner(BannerPosition position, BannerSize size) = 0;

    // True while a full-screen advertisement of this service is on screen.
    virtual bool isShowingFullScreen() const = 0;
};

// The running engine's mediation service, or nullptr (then no advertisement is shown).
AdMediation* adMediation();

}  // namespace rf
