// The local stand-ins for the consent, advertising, rating and share services: what they draw,
// what a click on it does, and what they keep in the preference store.
#include <gtest/gtest.h>

#include "platform/core/time.h"
#include "platform/services/clipboard_share_sheet.h"
#include "platform/services/local_ads.h"
#include "platform/services/local_consent_dialogs.h"
#include "platform/services/local_rate_prompt.h"
#include "platform/services/local_services.h"
#include "platform/services/service_overlays.h"
#include "services_fixture.h"

namespace rf::test {
namespace {

// Follows one answer all the way to the disk: not yet asked, switched on, saved, then read back by
// a second store.
TEST_F(ServicesTest, TheConsentDialogStoresTheSwitchedAnswerAndKeepsIt) {
    LocalConsentDialogs dialogs(prefs, true);
    // The engine is handed a plain pointer to a local object. The engine belongs to the fixture
    // and outlives it, so the last line of the test withdraws the pointer before the object dies.
    engine.provide<ConsentDialogs>(&dialogs);
    EXPECT_EQ(dialogs.consentState("Ads"), ConsentState::NotYetGiven);
    dialogs.showConsentDialog(
        {{{"Ads", "Ads Personalization", "Tailored ads or not."}},
         {{"Privacy Policy", "https://maker.example/privacy"}, {"Unused", ""}}});
    EXPECT_TRUE(dialogs.isDialogOpen());
    EXPECT_TRUE(anyServiceOverlayShowing());
    EXPECT_EQ(textOf("Section Title 1"), "Ads Personalization");
    EXPECT_EQ(textOf("Switch 1"), "Allow: OFF");
    EXPECT_FALSE(exists("Link 2"));  // an empty address is left out

    click("Link 1");
    EXPECT_EQ(opened, std::vector<std::string>{"https://maker.example/privacy"});
    click("Switch 1");
    EXPECT_EQ(textOf("Switch 1"), "Allow: ON");
    click("Save");
    EXPECT_FALSE(dialogs.isDialogOpen());
    EXPECT_FALSE(anyServiceOverlayShowing());
    EXPECT_EQ(dialogs.consentState("Ads"), ConsentState::Granted);
    // The dialog counts as closed at once, but destroyed objects can stay listed in the scene for
    // a while, so the lookup waits for one more frame.
    frames(1);
    EXPECT_FALSE(exists("Consent Dialog"));

    // A second store over the same folder sees only what has reached the disk. As prefs is still
    // alive here, the answer must have been written by the time Save was handled, not at shutdown.
    PreferenceStore reopened(folder);
    EXPECT_EQ(LocalConsentDialogs(reopened, true).consentState("Ads"), ConsentState::Granted);
    engine.provide<ConsentDialogs>(nullptr);
}

// Save with the switch untouched is an answer too: the state becomes Declined and does not stay
// NotYetGiven.
TEST_F(ServicesTest, SavingWithTheSwitchOffDeclines) {
    LocalConsentDialogs dialogs(prefs, false);
    EXPECT_FALSE(dialogs.isPossiblyInEea());
    dialogs.showConsentDialog({{{"Ads", "Ads", "Text"}}, {}});
    click("Save");
    EXPECT_EQ(dialogs.consentState("Ads"), ConsentState::Declined);
}

TEST_F(ServicesTest, AcceptingTheTermsStoresItThenCallsBack) {
    LocalConsentDialogs dialogs(prefs, true);
    int closed = 0;
    bool acceptedWhenCalled = false;
    // The callback reads the stored answer itself, which pins the order: acceptance is recorded
    // first, then the caller is told. A caller may therefore query the state from inside its
    // callback.
    dialogs.showTermsDialog({{"Terms of Service", "https://maker.example/tos"}}, [&] {
        ++closed;
        acceptedWhenCalled = dialogs.isTermsOfServiceAccepted();
    });
    // One dialog at a time.
    dialogs.showConsentDialog({{{"Ads", "Ads", "Text"}}, {}});
    EXPECT_FALSE(exists("Consent Dialog"));
    click("Link 1");
    EXPECT_EQ(opened, std::vector<std::string>{"https://maker.example/tos"});
    // Opening a link neither closes the dialog nor counts as accepting, so the callback has not
    // run yet.
    EXPECT_EQ(closed, 0);
    click("Accept");
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(acceptedWhenCalled);
    EXPECT_EQ(PreferenceStore(folder).getInt(LocalConsentDialogs::kTermsAcceptedKey, 0), 1);
}

TEST_F(ServicesTest, TheMediationKeepsItsConsentAndShowsHouseAdsOnceInitialised) {
    LocalAdMediation mediation(prefs, 2.0f);
    EXPECT_FALSE(mediation.hasUserConsent());
    EXPECT_FALSE(mediation.isInterstitialAvailable());
    EXPECT_FALSE(mediation.isBannerAvailable());
    // Before initialize() a request to show is ignored: it is not queued, and no panel appears.
    mediation.showInterstitial();
    EXPECT_FALSE(exists("House Interstitial"));

    mediation.setUserConsent(false);
    // hasUserConsent() tells whether an answer was recorded, not whether it was yes: it is true
    // after setUserConsent(false). The second mediation shares only prefs with the first, so the
    // answer must come from there.
    EXPECT_TRUE(LocalAdMediation(prefs, 1.0f).hasUserConsent());
    mediation.initialize();
    mediation.showBanner(BannerPosition::Top, BannerSize::SmartBanner);
    mediation.showBanner(BannerPosition::Bottom, BannerSize::SmartBanner);
    mediation.showInterstitial();
    EXPECT_TRUE(mediation.isShowingFullScreen());
    EXPECT_FALSE(mediation.isInterstitialAvailable());
    EXPECT_EQ(textOf("Marking"), "HOUSE AD");
    EXPECT_EQ(textOf("AdBadge"), "AD");
    frames(1);
    std::vector<SceneObject*> banners;
    // The list is walked because a lookup by name gives a single object and could not show a
    // duplicate. Destroyed banners that are still listed are skipped.
    for (const auto& o : engine.scene().objects()) {
        if (o->name() == "House Banner" && !o->destroyed()) {
            banners.push_back(o.get());
        }
    }
    EXPECT_EQ(banners.size(), 1u);  // one banner at a time

    // The panel counts real time: it closes after 2 s even with the game stopped.
    Time::setTimeScale(0);
    // With the frame above, 61 frames of 1/60 s have now passed, about 1.02 s. Some 0.98 s of the
    // 2 s is left, which the countdown shows as 1. The next 61 frames bring the total to 122,
    // about 2.03 s, just past the end.
    frames(60);
    EXPECT_EQ(textOf("Countdown"), "Closes in 1");
    EXPECT_TRUE(mediation.isShowingFullScreen());
    frames(61);
    // The time scale is static state shared by the whole test program, so it goes back to 1 for
    // whatever runs next.
    Time::setTimeScale(1);
    EXPECT_FALSE(mediation.isShowingFullScreen());
    mediation.showInterstitial();
    click("Close");
    EXPECT_FALSE(mediation.isShowingFullScreen());
}

TEST_F(ServicesTest, TheAdNetworkRecordsConsentAndShowsItsSplash) {
    LocalAdNetwork network(prefs, 1.0f, 1.0f);
    network.setUserConsent("pas", true, 1'700'000'000'123);
    // The default of -1 keeps a missing entry apart from a stored 0 or 1. The key ends in the
    // vendor name passed to setUserConsent().
    EXPECT_EQ(prefs.getInt("services.adnetwork.consent.pas", -1), 1);
    // The number is far above the 32-bit range, so it comes back intact only if it is kept in 64
    // bits on the whole way.
    EXPECT_EQ(network.lastConsentTimestamp(), 1'700'000'000'123);
    network.disableReturnAds();
    EXPECT_TRUE(network.returnAdsDisabled());
    network.showSplash(SplashTheme::FirstTemplate);
    EXPECT_TRUE(network.isShowingFullScreen());
    EXPECT_NE(textOf("Source").find("first template"), std::string::npos);
    network.showInterstitial();  // one full-screen panel at a time
    EXPECT_FALSE(exists("House Interstitial"));
    // At 1/60 s a frame this is about 1.02 s. The frame beyond 60 keeps the check clear of
    // rounding at exactly one second.
    frames(61);
    EXPECT_FALSE(network.isShowingFullScreen());
}

TEST_F(ServicesTest, TheRatePromptAsksAfterEnoughMomentsAndRemembersTheAnswer) {
    LocalRatePrompt rate(prefs, 2);
    engine.provide<RatePrompt>(&rate);
    // The prompt was built with a threshold of 2, so a request after one event shows nothing and a
    // request after the second one does.
    rate.countCustomEvent();
    rate.showRatePopup();
    EXPECT_FALSE(rate.isShowing());
    rate.countCustomEvent();
    rate.showRatePopup();
    EXPECT_TRUE(rate.isShowing());
    EXPECT_TRUE(anyServiceOverlayShowing());
    click("Later");
    EXPECT_FALSE(rate.isShowing());
    rate.showRatePopup();
    EXPECT_FALSE(rate.isShowing());  // counting starts again

    rate.countCustomEvent();
    rate.countCustomEvent();
    // click() finds its target by name, so a frame is run between the popup closed by "Later" and
    // the next one.
    frames(1);
    rate.showRatePopup();
    click("Rate");
    EXPECT_EQ(opened, std::vector<std::string>{"https://store.example/rotorfall"});
    // The same two events that brought the popup back after "Later" no longer do so after "Rate":
    // that answer is final.
    rate.countCustomEvent();
    rate.countCustomEvent();
    frames(1);
    rate.showRatePopup();
    EXPECT_FALSE(rate.isShowing());
    engine.provide<RatePrompt>(nullptr);
}

TEST_F(ServicesTest, TheShareSheetCopiesSubjectAndTextAndSaysSo) {
    std::vector<std::string> copied;
    bool clipboardThere = true;
    // The function takes the place of the clipboard. It reads clipboardThere by reference, so
    // changing the variable later makes the same sheet meet a failing copy.
    ClipboardShareSheet sheet([&](const std::string& text) {
        copied.push_back(text);
        return clipboardThere;
    });
    sheet.present({"Rotorfall", "Clear the tower"});
    EXPECT_EQ(copied, std::vector<std::string>{"Rotorfall\n\nClear the tower"});
    EXPECT_EQ(textOf("Text"), "Copied to the clipboard: Rotorfall");
    // The note lets taps through to the screen below.
    EXPECT_EQ(ui.pointerTargetAt({640, 120}), nullptr);
    frames(int(ClipboardShareSheet::kNoteSeconds * 60) + 1);
    EXPECT_FALSE(exists("Share Note"));

    clipboardThere = false;
    sheet.present({"", "Only text"});
    EXPECT_EQ(copied.back(), "Only text");
    EXPECT_EQ(textOf("Text"), "Sharing is not available here: nothing was copied");
}

TEST_F(ServicesTest, LocalServicesInstallTogetherAndLeaveAReplacementInPlace) {
    ServiceSettings settings;
    settings.links.site = "https://other.example/";
    {
        // The inner scope ends the life of the services before the checks below, which look at
        // what their destruction leaves behind.
        LocalServices services(prefs, settings, LinkMode::LogOnly);
        services.install();
        EXPECT_EQ(consentDialogs(), &services.consent());
        EXPECT_EQ(adMediation(), &services.mediation());
        EXPECT_EQ(linkSettings().site, "https://other.example/");
        // In LogOnly mode a link still counts as opened, so callers see success although no
        // program is started.
        EXPECT_TRUE(openLink("https://other.example/"));
        EXPECT_TRUE(opened.empty());                // logged, not started
        engine.provide<const LinkOpener>(&opener);  // a replacement over the stand-in
    }
    // The services withdraw what they installed, but the opener provided over theirs stays: only a
    // pointer that is still their own may be cleared.
    EXPECT_EQ(consentDialogs(), nullptr);
    EXPECT_EQ(adNetwork(), nullptr);
    EXPECT_EQ(ratePrompt(), nullptr);
    EXPECT_EQ(shareSheet(), nullptr);
    EXPECT_EQ(linkOpener(), &opener);
    EXPECT_EQ(linkSettings().site, "");
}

}  // namespace
}  // namespace rf::test
