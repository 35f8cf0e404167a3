// Outside services that write what the game asked of them into one journal, so a test can check
// the calls and their order.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/services/ad_mediation.h"
#include "platform/services/ad_network.h"
#include "platform/services/consent_dialogs.h"
#include "platform/services/rate_prompt.h"
#include "platform/services/share_sheet.h"

namespace menus::test {

using Journal = std::vector<std::string>;

// Showing a dialog only sets open; nothing closes it until a test calls acceptTerms or
// answerConsent. The terms and the consent dialog share that one flag, so the journal is what
// tells which of them was shown.
class FakeConsent final : public rf::ConsentDialogs {
  public:
    explicit FakeConsent(Journal& j) : journal(j) {}
    bool isTermsOfServiceAccepted() const override { return termsAccepted; }
    rf::ConsentState consentState(std::string_view) const override { return state; }
    bool isPossiblyInEea() const override { return possiblyInEea; }
    void showTermsDialog(const std::vector<rf::DialogLink>& links,
                         std::function<void()> closed) override {
        std::string shown;
        for (const auto& l : links) {
            // The comma goes in front of a label once there is text before it, so labels A and B
            // are recorded as "consent.showTermsDialog(A,B)" and an empty list as
            // "consent.showTermsDialog()".
            shown += (shown.empty() ? "" : ",") + l.label;
        }
        journal.push_back("consent.showTermsDialog(" + shown + ")");
        open = true;
        // Kept, not run: whatever the caller wants done after the dialog waits until the test
        // calls acceptTerms.
        onClosed = std::move(closed);
    }
    void showConsentDialog(const rf::ConsentDialogContent& content) override {
        journal.push_back("consent.showConsentDialog");
        shownContent = content;
        open = true;
    }
    bool isDialogOpen() const override { return open; }

    // What a player's answer does to the real dialogs.
    void acceptTerms() {
        // Both flags change before the callback runs, so the callback sees accepted terms and a
        // closed dialog. If it shows the next dialog at once, open becomes true again and stays
        // so; clearing the flag afterwards would hide that dialog.
        termsAccepted = true;
        open = false;
        if (onClosed) {
            onClosed();
        }
    }
    // Runs no callback, unlike acceptTerms: the answer becomes visible through consentState and
    // isDialogOpen.
    void answerConsent(rf::ConsentState answer) {
        state = answer;
        open = false;
    }

    Journal& journal;
    bool termsAccepted = false;
    rf::ConsentState state = rf::ConsentState::NotYetGiven;
    bool possiblyInEea = true;
    bool open = false;
    std::function<void()> onClosed;
    rf::ConsentDialogContent shownContent;
};

class FakeMediation final : public rf::AdMediation {
  public:
    explicit FakeMediation(Journal& j) : journal(j) {}
    bool hasUserConsent() const override { return consentStored; }
    // A refusal and a missing answer both give false here; hasUserConsent tells them apart, being
    // true after setUserConsent(false) and false before any call.
    bool userConsent() const override { return consentStored && consentGiven; }
    void setUserConsent(bool consent) override {
        journal.push_back(std::string("mediation.setUserConsent(") + (consent ? "true" : "false") +
                          ")");
        consentStored = true;
        consentGiven = consent;
    }
    void initialize() override {
        journal.push_back("mediation.initialize");
        initialized = true;
    }
    bool isInitialized() const override { return initialized; }
    bool isInterstitialAvailable() const override { return interstitialAvailable; }
    void showInterstitial() override { journal.push_back("mediation.showInterstitial"); }
    bool isBannerAvailable() const override { return bannerAvailable; }
    // The size is not recorded, and a position other than Top is written as "bottom".
    void showBanner(rf::BannerPosition position, rf::BannerSize) override {
        journal.push_back(std::string("mediation.showBanner(") +
                          (position == rf::BannerPosition::Top ? "top" : "bottom") + ")");
    }
    bool isShowingFullScreen() const override { return false; }

    Journal& journal;
    bool consentStored = false;
    bool consentGiven = false;
    bool initialized = false;
    // Ads are on offer from the start, even before initialize; a test clears these flags to get
    // the answer that there is none.
    bool interstitialAvailable = true;
    bool bannerAvailable = true;
};

class FakeNetwork final : public rf::AdNetwork {
  public:
    explicit FakeNetwork(Journal& j) : journal(j) {}
    // The time stays out of the journal, so expected entries can be compared as exact text; a test
    // that cares about it reads lastTimestamp.
    void setUserConsent(std::string_view type, bool enabled, int64_t timestampMs) override {
        journal.push_back("network.setUserConsent(" + std::string(type) + "," +
                          (enabled ? "true" : "false") + ")");
        lastTimestamp = timestampMs;
    }
    void disableReturnAds() override { journal.push_back("network.disableReturnAds"); }
    void showSplash(rf::SplashTheme theme) override {
        journal.push_back(std::string("network.showSplash(") +
                          (theme == rf::SplashTheme::Default ? "default" : "first template") + ")");
    }
    void showInterstitial() override { journal.push_back("network.showInterstitial"); }
    void showBanner() override { journal.push_back("network.showBanner"); }
    bool isShowingFullScreen() const override { return false; }

    Journal& journal;
    int64_t lastTimestamp = 0;
};

class FakeRate final : public rf::RatePrompt {
  public:
    explicit FakeRate(Journal& j) : journal(j) {}
    void countCustomEvent() override { journal.push_back("rate.countCustomEvent"); }
    void showRatePopup() override { journal.push_back("rate.showRatePopup"); }
    bool isShowing() const override { return false; }
    Journal& journal;
};

// Keeps whole requests in a list of its own, so a test can compare their fields. Shares therefore
// do not appear in the journal, and their order relative to the other services' calls is not
// recorded.
class FakeShare final : public rf::ShareSheet {
  public:
    void present(const rf::ShareRequest& request) override { requests.push_back(request); }
    std::vector<rf::ShareRequest> requests;
};

// All of them, services of the running engine for the object's life.
struct FakeServices {
    // The body runs after all members are built, so the engine never receives a pointer to an
    // unfinished fake. The engine must already exist.
    FakeServices() { provideAll(&consent, &mediation, &network, &rate, &share); }
    // The pointers are withdrawn before the members are destroyed. The engine must still be alive
    // here, so this object has to end before it does.
    ~FakeServices() { provideAll(nullptr, nullptr, nullptr, nullptr, nullptr); }
    // A copied fake would still write to the first object's journal, and the copy's destructor
    // would withdraw the services while the first is in use.
    FakeServices(const FakeServices&) = delete;
    FakeServices& operator=(const FakeServices&) = delete;

    // The parameters have the interface types because provide picks the service by the pointer's
    // type: a FakeConsent* would be taken as another type, and a bare nullptr would name none.
    static void provideAll(rf::ConsentDialogs* c, rf::AdMediation* m, rf::AdNetwork* n,
                           rf::RatePrompt* r, rf::ShareSheet* s) {
        rf::Engine& engine = rf::Engine::get();
        engine.provide(c);
        engine.provide(m);
        engine.provide(n);
        engine.provide(r);
        engine.provide(s);
    }

    // Must stay the first member: the fakes below hold references to it, and members are built in
    // this order and destroyed in reverse.
    Journal journal;
    FakeConsent consent{journal};
    FakeMediation mediation{journal};
    FakeNetwork network{journal};
    FakeRate rate{journal};
    FakeShare share;
};

}  // namespace menus::test
