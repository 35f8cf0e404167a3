// The start-up consent flow and the ad placements, against services that record every call.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "fake_services.h"
#include "menus/ad_placements.h"
#include "menus/ads_start.h"
#include "menus_fixture.h"
#include "platform/core/time.h"
#include "platform/services/outside_links.h"

namespace menus::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Runs the consent flow and the ad placements against fake services that write each call into one
// shared journal, so a test can compare the calls and their order across services. A test first
// sets the fakes' stored answers, then creates the component and runs a frame, in which the
// component does its work. Where a dialog opens, the test answers it through the fake and runs
// more frames to see what follows. The placement tests reuse this set-up, with the flow component
// disabled and serving only as a holder of switches.
class StartupFlow : public MenusTest {
  protected:
    StartupFlow() {
        links.site = "https://maker.example/";
        links.adProviderPrivacy1 = "https://ads-one.example/privacy";
        links.adProviderPrivacy2 = "https://ads-two.example/privacy";
        // The engine is given the address of a member of this fixture, so the links must be
        // withdrawn before they are destroyed.
        engine.provide<const rf::LinkSettings>(&links);
    }
    // This body runs before the fixture's members are destroyed, while the engine, which belongs
    // to the base, lives on after them. Withdrawing the pointer here keeps the engine from holding
    // one to a dead object.
    ~StartupFlow() override { engine.provide<const rf::LinkSettings>(nullptr); }

    // An adsstart that starts in the next frame, with the ad network and its splash switched on.
    adsstart& flow(const std::function<void(adsstart&)>& configure = {}) {
        // The switches are set first and configure runs after them, so a test can override any of
        // them. The frame comes last, because the flow reads its switches when it starts.
        adsstart& a = *scene().createObject("Ads").addComponent<adsstart>();
        a.Use_Pelora = true;
        a.Activate_Pelora_Splash_Ads = true;
        a.Show_TOS_Link = true;
        a.Show_Privacy_Link = true;
        if (configure) {
            configure(a);
        }
        frames(1);
        return a;
    }

    rf::LinkSettings links;
    FakeServices services;
};

TEST_F(StartupFlow, AReturningUserSeesNoDialogAndTheSplashFollowsAtOnce) {
    // This answer is stored with the mediation and not with the consent service, which is why the
    // log lines below still report the terms as not accepted and the consent as not yet given.
    services.mediation.consentStored = true;
    services.mediation.consentGiven = true;
    flow();
    EXPECT_THAT(services.journal,
                ElementsAre("mediation.initialize", "network.setUserConsent(pas,true)",
                            "network.disableReturnAds", "network.showSplash(default)"));
    // Read after the flow has run, so the recorded timestamp can't be later. The lower bound of
    // 60,000 milliseconds shows that it is a current time in milliseconds.
    const int64_t now = rf::Time::utcMilliseconds();
    EXPECT_LE(services.network.lastTimestamp, now);
    EXPECT_GT(services.network.lastTimestamp, now - 60'000);
    EXPECT_EQ(logCount(rf::LogLevel::Info, "Terms of Service has been accepted: False"), 1);
    EXPECT_EQ(logCount(rf::LogLevel::Info, "Ads personalization consent state: NotYetGiven"), 1);
    EXPECT_EQ(logCount(rf::LogLevel::Info, "Is user possibly located in the EEA: True"), 1);
}

struct QuietCase {
    const char* name;
    bool termsMode;
    bool inEea;
    bool showTosLink, showPrivacyLink;
    // GoogleTest finds this through the argument's type and prints the case by its name instead of
    // its bytes.
    friend void PrintTo(const QuietCase& c, std::ostream* os) { *os << c.name; }
};

class QuietStart : public StartupFlow, public testing::WithParamInterface<QuietCase> {};

TEST_P(QuietStart, ShowsNoDialogAndLeavesTheAdsUninitialised) {
    const QuietCase& c = GetParam();
    // Has to be set before flow(), which already runs the frame that reads it.
    services.consent.possiblyInEea = c.inEea;
    flow([&](adsstart& a) {
        a.Show_TOS_Type = c.termsMode;
        a.Show_TOS_Link = c.showTosLink;
        a.Show_Privacy_Link = c.showPrivacyLink;
    });
    // Further frames show that nothing arrives late either.
    frames(3);
    EXPECT_THAT(services.journal, IsEmpty());
    EXPECT_FALSE(services.mediation.initialized);
}

// The last argument names each test after its case. GoogleTest needs these names to be unique and
// free of spaces and punctuation, hence the run-together words.
INSTANTIATE_TEST_SUITE_P(
    Ads, QuietStart,
    testing::Values(QuietCase{"OutsideTheEeaInConsentMode", false, false, true, true},
                    QuietCase{"OutsideTheEeaInTermsMode", true, false, true, true},
                    QuietCase{"TermsModeWithBothLinksOff", true, true, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct TermsCase {
    const char* name;
    bool showTosLink, showPrivacyLink;
    // The exact journal entry expected, with the labels of the offered links in order.
    const char* dialog;
    friend void PrintTo(const TermsCase& c, std::ostream* os) { *os << c.name; }
};

class TermsDialog : public StartupFlow, public testing::WithParamInterface<TermsCase> {};

TEST_P(TermsDialog, OffersTheSwitchedOnLinksAndAcceptingInitialisesTheMediation) {
    const TermsCase& c = GetParam();
    flow([&](adsstart& a) {
        a.Show_TOS_Type = true;
        a.Show_TOS_Link = c.showTosLink;
        a.Show_Privacy_Link = c.showPrivacyLink;
    });
    // The dialog is the only entry so far: the mediation must not start before the user accepts.
    EXPECT_THAT(services.journal, ElementsAre(c.dialog));
    // Stands for the user's tap; the flow picks it up in the frames that follow.
    services.consent.acceptTerms();
    frames(2);
    // The ad network's consent and splash are left alone after a dialog.
    EXPECT_THAT(services.journal,
                ElementsAre(c.dialog, "mediation.setUserConsent(true)", "mediation.initialize"));
    EXPECT_EQ(logCount(rf::LogLevel::Info, "Accepted Terms of Service & set consent to true"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Ads, TermsDialog,
    testing::Values(
        TermsCase{"BothLinks", true, true,
                  "consent.showTermsDialog(Terms of Service,Privacy Policy)"},
        TermsCase{"TermsLinkOnly", true, false, "consent.showTermsDialog(Terms of Service)"},
        TermsCase{"PrivacyLinkOnly", false, true, "consent.showTermsDialog(Privacy Policy)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartupFlow, TheConsentDialogIsAwaitedAndItsAnswerGoesToTheMediation) {
    // With the switches as flow() leaves them, a user in the EEA with no stored answer gets the
    // consent dialog and not the terms dialog.
    flow();
    EXPECT_THAT(services.journal, ElementsAre("consent.showConsentDialog"));
    const rf::ConsentDialogContent& shown = services.consent.shownContent;
    ASSERT_EQ(shown.sections.size(), 1u);
    EXPECT_EQ(shown.sections[0].id, "Ads");
    EXPECT_EQ(shown.sections[0].title, "Ads Personalization and Data Analitic");
    ASSERT_EQ(shown.privacyPolicyLinks.size(), 4u);
    // The first two addresses are the site with a page name added, so the site setting must end in
    // a slash. The ad provider's address is passed on unchanged.
    EXPECT_EQ(shown.privacyPolicyLinks[0].url, "https://maker.example/privacypolicy-skyspin.html");
    EXPECT_EQ(shown.privacyPolicyLinks[1].url, "https://maker.example/tos-skyspin.html");
    EXPECT_EQ(shown.privacyPolicyLinks[3].url, "https://ads-two.example/privacy");

    frames(10);  // still open: nothing else happens
    EXPECT_THAT(services.journal, ElementsAre("consent.showConsentDialog"));
    // Declining still initialises the mediation, but only after it has been told false.
    services.consent.answerConsent(rf::ConsentState::Declined);
    frames(1);
    EXPECT_THAT(services.journal,
                ElementsAre("consent.showConsentDialog", "mediation.setUserConsent(false)",
                            "mediation.initialize"));
}

struct StoredCase {
    const char* name;
    bool termsMode;
    rf::ConsentState state;
    bool consent;
    friend void PrintTo(const StoredCase& c, std::ostream* os) { *os << c.name; }
};

class StoredAnswer : public StartupFlow, public testing::WithParamInterface<StoredCase> {};

TEST_P(StoredAnswer, IsPassedOnWithoutADialogAndTheSplashFollows) {
    const StoredCase& c = GetParam();
    // Set in every case, though it is the terms cases that are about it; in consent mode the
    // stored state is what varies.
    services.consent.termsAccepted = true;
    services.consent.state = c.state;
    flow([&](adsstart& a) { a.Show_TOS_Type = c.termsMode; });
    const std::string given = c.consent ? "true" : "false";
    // The mediation and the ad network both hear the answer before the mediation is initialised.
    // For the returning user above, whose answer the mediation already holds, initialising comes
    // first.
    EXPECT_THAT(services.journal,
                ElementsAre("mediation.setUserConsent(" + given + ")",
                            "network.setUserConsent(pas," + given + ")", "mediation.initialize",
                            "network.disableReturnAds", "network.showSplash(default)"));
}

// In terms mode accepted terms count as consent unless it was declined, so NotYetGiven gives true
// there and Declined gives false.
INSTANTIATE_TEST_SUITE_P(
    Ads, StoredAnswer,
    testing::Values(
        StoredCase{"ConsentGranted", false, rf::ConsentState::Granted, true},
        StoredCase{"ConsentDeclined", false, rf::ConsentState::Declined, false},
        StoredCase{"TermsAcceptedNothingDeclined", true, rf::ConsentState::NotYetGiven, true},
        StoredCase{"TermsAcceptedConsentDeclined", true, rf::ConsentState::Declined, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartupFlow, WithoutTheAdNetworkOnlyTheMediationHearsOfTheConsent) {
    services.consent.state = rf::ConsentState::Granted;
    // flow() has already switched the splash on, so this shows that turning the network off also
    // silences its splash, its consent call and its return ads setting.
    flow([](adsstart& a) { a.Use_Pelora = false; });
    EXPECT_THAT(services.journal,
                ElementsAre("mediation.setUserConsent(true)", "mediation.initialize"));
}

TEST_F(StartupFlow, WithoutServicesTheFlowWarnsAndShowsNothing) {
    // Only the consent dialogs are withdrawn. The journal must still stay empty, so the flow may
    // not go on to the mediation without them.
    engine.provide<rf::ConsentDialogs>(nullptr);
    flow();
    EXPECT_THAT(services.journal, IsEmpty());
    EXPECT_EQ(logCount(rf::LogLevel::Warning, "adsstart: no consent"), 1);
}

class Placements : public StartupFlow {
  protected:
    // The count is static and outlives each test, so it is cleared on both sides: a leftover value
    // would shift which request goes to the ad network.
    Placements() { LumoShowInterstitialAds::loadCount = 0; }
    ~Placements() override { LumoShowInterstitialAds::loadCount = 0; }

    // A disabled adsstart holding the switches, as the scenes with ads carry it.
    adsstart& switches(bool usePelora) {
        adsstart& a = *scene().createObject("Ads Switches").addComponent<adsstart>();
        // Disabled before any frame has run, so the component never starts its flow and only its
        // fields are read.
        a.setEnabled(false);
        a.Use_Pelora = usePelora;
        return a;
    }
    // No frame runs here, so the caller can still set fields on the new component before it
    // starts.
    template <typename T>
    T& place(const char* name) {
        return *scene().createObject(name).addComponent<T>();
    }
};

TEST_F(Placements, TheFirstAndEveryFourthInterstitialGoToTheAdNetwork) {
    adsstart& settings = switches(true);
    frames(1);
    EXPECT_THAT(services.journal, IsEmpty());  // a disabled adsstart runs no flow
    std::vector<int> toNetwork;
    for (int request = 0; request < 12; ++request) {
        // Leaves only this request's calls in the journal. Earlier placements stay in the scene,
        // so the size check below also shows that they do not ask again.
        services.journal.clear();
        place<LumoShowInterstitialAds>("Interstitial Ads").cekadstart = &settings;
        frames(1);
        ASSERT_EQ(services.journal.size(), 2u);
        EXPECT_EQ(services.journal[0], "rate.countCustomEvent");
        if (services.journal[1] == "network.showInterstitial") {
            toNetwork.push_back(request);
        } else {
            EXPECT_EQ(services.journal[1], "mediation.showInterstitial");
        }
    }
    // The network's turn comes when the count is a multiple of four before the request: 0, 4 and 8
    // out of 0 to 11.
    EXPECT_EQ(toNetwork, (std::vector<int>{0, 4, 8}));
    EXPECT_EQ(LumoShowInterstitialAds::loadCount, 12);
}

TEST_F(Placements, InterstitialsFallBackToTheAdNetworkOrNothing) {
    services.mediation.interstitialAvailable = false;
    adsstart& withNetwork = switches(true);
    // A count of 1 makes this the mediation's turn, so the network's call below can only be the
    // fallback.
    LumoShowInterstitialAds::loadCount = 1;
    place<LumoShowInterstitialAds>("With network").cekadstart = &withNetwork;
    frames(1);
    // Again the mediation's turn, but with the network switched off there is nothing to fall back
    // to, and only the event count is recorded.
    place<LumoShowInterstitialAds>("Without network").cekadstart = &switches(false);
    frames(1);
    EXPECT_THAT(services.journal, ElementsAre("rate.countCustomEvent", "network.showInterstitial",
                                              "rate.countCustomEvent"));
    // Two requests raise the count by just one, from 1 to 2.
    EXPECT_EQ(LumoShowInterstitialAds::loadCount, 2);
}

TEST_F(Placements, BannersShowUnlessTheAdNetworkIsUsedWithBannersOff) {
    // This one has no switches object at all, and its banner is shown.
    bannerset& top = place<bannerset>("Top");
    top.bannertop = true;
    frames(1);
    bannerset& blocked = place<bannerset>("Blocked");
    // Activate_banner_ads is left as it is, so the network is in use with banners off: the rate
    // popup is still asked for, but no banner follows.
    blocked.cekadstart = &switches(true);
    frames(1);
    bannerset& allowed = place<bannerset>("Allowed");
    allowed.cekadstart = &switches(true);
    allowed.Activate_banner_ads = true;
    frames(1);
    // Three popups but two banners. The last goes to the bottom because bannertop was not set on
    // it.
    EXPECT_THAT(services.journal,
                ElementsAre("rate.showRatePopup", "mediation.showBanner(top)", "rate.showRatePopup",
                            "rate.showRatePopup", "mediation.showBanner(bottom)"));
}

TEST_F(Placements, TheSwitchesOfAnAdsSceneReopenTheConsentDialogForASettingsButton) {
    adsstart& settings = switches(true);
    frames(1);
    // The result is the number of receivers, so 1 means that the message reached the component
    // although it is disabled.
    ASSERT_EQ(rf::sendMessage(settings.object(), "OpenAdsConsent"), 1);
    EXPECT_THAT(services.journal, ElementsAre("consent.showConsentDialog"));
    services.consent.answerConsent(rf::ConsentState::Granted);
    // The answer is followed up in a later frame even on a disabled component, and only the
    // mediation is told.
    frames(1);
    EXPECT_THAT(services.journal,
                ElementsAre("consent.showConsentDialog", "mediation.setUserConsent(true)",
                            "mediation.initialize"));
}

// These three take no switches object and ask nothing of the rate service: each goes straight to
// the network, in the order they were created. Splash asks for the first template, where the
// start-up flow asks for the default one.
TEST_F(Placements, TheDirectPlacementsCallTheAdNetwork) {
    place<Banner>("Banner");
    place<Interstitial>("Interstitial");
    place<Splash>("Splash");
    frames(1);
    EXPECT_THAT(services.journal, ElementsAre("network.showBanner", "network.showInterstitial",
                                              "network.showSplash(first template)"));
}

}  // namespace
}  // namespace menus::test
