// The shipped start-up scene with the local service stand-ins: the consent dialog on a first
// run, the splash on a returning run, then the menu with its banner.
#include <gtest/gtest.h>

#include "menus_fixture.h"
#include "platform/data/scene_library.h"
#include "platform/services/local_ads.h"
#include "platform/services/local_services.h"
#include "platform/services/service_overlays.h"

namespace menus::test {
namespace {

class ShippedStartup : public MenusTest {
  protected:
    ShippedStartup() : library(ROTORFALL_ASSETS_DIR, engine) {
        rf::DataReport report;
        EXPECT_TRUE(library.loadProjectSettings(report));
        EXPECT_TRUE(rf::loadServiceSettings(
            std::filesystem::path(ROTORFALL_ASSETS_DIR) / "settings", settings, report));
        engine.setSceneSource(&library);
    }

    // Runs the start-up scene with fresh stand-ins on this test's store, like one application run.
    void startApplication(rf::LocalServices& services) {
        services.install();
        ASSERT_TRUE(engine.loadNow("Startup"));
    }
    void click(const std::string& name) {
        rf::SceneObject* o = scene().find(name);
        ASSERT_NE(o, nullptr) << name;
        rf::UiBox rect;
        ASSERT_TRUE(ui.screenRectOf(*o, rect)) << name;
        input.queue(rf::InputEvent::mouseButtonDown(0, rect.center()));
        input.queue(rf::InputEvent::mouseButtonUp(0, rect.center()));
        frames(1);
    }

    rf::SceneLibrary library;
    rf::ServiceSettings settings;
};

TEST_F(ShippedStartup, AFirstRunAsksForConsentThenShowsTheMenuWithABanner) {
    settings.possiblyInEea = true;
    rf::LocalServices services(prefs, settings, rf::LinkMode::LogOnly);
    startApplication(services);
    frames(2);
    ASSERT_TRUE(services.consent().isDialogOpen());
    frames(180);  // the start-up screen waits for the answer
    EXPECT_EQ(lastLoad(), "Startup");

    click("Switch 1");
    click("Save");
    EXPECT_EQ(services.consent().consentState("Ads"), rf::ConsentState::Granted);
    EXPECT_TRUE(services.mediation().hasUserConsent());
    frames(2);
    EXPECT_TRUE(services.mediation().isInitialized());
    EXPECT_FALSE(services.network().isShowingFullScreen());  // no splash after a dialog
    EXPECT_EQ(lastLoad(), "Menu");
    EXPECT_NE(scene().find("House Banner"), nullptr);
    services.uninstall();
}

TEST_F(ShippedStartup, APlayerWhoDeclinedStaysDeclinedOnEveryLaterStart) {
    settings.possiblyInEea = true;
    const std::string networkConsent = std::string(rf::LocalAdNetwork::kConsentKeyPrefix) + "pas";
    {
        rf::LocalServices first(prefs, settings, rf::LinkMode::LogOnly);
        startApplication(first);
        frames(2);
        click("Save");  // personalised ads left off
        EXPECT_EQ(first.consent().consentState("Ads"), rf::ConsentState::Declined);
        first.uninstall();
    }
    for (int start = 2; start <= 3; ++start) {
        prefs.setInt(networkConsent, 7);  // so each start must write its own answer
        rf::LocalServices later(prefs, settings, rf::LinkMode::LogOnly);
        startApplication(later);
        frames(2);
        EXPECT_FALSE(later.consent().isDialogOpen()) << "start " << start;
        EXPECT_FALSE(later.mediation().userConsent()) << "start " << start;
        EXPECT_EQ(prefs.getInt(networkConsent, -1), 0) << "start " << start;
        later.uninstall();
    }
}

TEST_F(ShippedStartup, AReturningPlayerSeesTheSplashAndNoDialog) {
    {
        rf::LocalServices first(prefs, settings, rf::LinkMode::LogOnly);
        first.mediation().setUserConsent(false);
    }
    rf::LocalServices services(prefs, settings, rf::LinkMode::LogOnly);
    startApplication(services);
    frames(2);
    EXPECT_FALSE(services.consent().isDialogOpen());
    EXPECT_TRUE(services.mediation().isInitialized());
    EXPECT_TRUE(services.network().isShowingFullScreen());
    EXPECT_TRUE(services.network().returnAdsDisabled());
    EXPECT_TRUE(rf::anyServiceOverlayShowing());
    // The splash stays its seconds (longer than the start-up screen's own wait).
    frames(int(settings.splashSeconds * 60) - 10);
    EXPECT_EQ(lastLoad(), "Startup");
    frames(20);
    EXPECT_EQ(lastLoad(), "Menu");
    services.uninstall();
}

}  // namespace
}  // namespace menus::test
