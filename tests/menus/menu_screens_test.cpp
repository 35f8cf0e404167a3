// The menu, the result screens and the links panel: the texts they show, where their buttons
// lead, sharing, outside links and the sound switch.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "fake_services.h"
#include "menus/back_anim.h"
#include "menus/menu_manager.h"
#include "menus/shop_manager.h"
#include "menus/ui_manager.h"
#include "menus_fixture.h"
#include "platform/audio/audio_system.h"
#include "platform/core/message.h"
#include "platform/input/input.h"
#include "platform/services/link_opener.h"
#include "platform/services/outside_links.h"

namespace menus::test {
namespace {

using testing::ElementsAre;

// A menu or result screen: its manager and the two texts it fills at creation.
struct Screen {
    // All three point to things in the loaded scene and are of use only while it stays loaded.
    rf::UiText* mission = nullptr;
    rf::UiText* coins = nullptr;
    rf::SceneObject* manager = nullptr;
};

// The manager object is created unactivated so that its two text fields can be set first;
// activateLoaded then starts it. The order matters, because the manager writes the texts when it
// starts and would find the fields unset.
template <typename Manager>
Screen buildScreen(rf::Scene& s) {
    Screen screen;
    screen.mission = s.createObject("Mission").addComponent<rf::UiText>();
    screen.coins = s.createObject("Coins").addComponent<rf::UiText>();
    rf::SceneObject& o = s.createLoadedObject("Manager", nullptr, true);
    Manager& m = *o.addComponent<Manager>();
    m.CurrentLevelText = screen.mission;
    m.Totalcoins = screen.coins;
    s.activateLoaded({&o});
    screen.manager = &o;
    return screen;
}

class MenuScreens : public MenusTest {
  protected:
    // Loads a scene holding one screen of the given manager type.
    template <typename Manager>
    Screen open(const std::string& sceneName) {
        Screen screen;
        // A failed load ends only loadScene, not the calling test; the returned pointers would
        // then still be null.
        loadScene(sceneName, [&screen](rf::Scene& s) { screen = buildScreen<Manager>(s); });
        return screen;
    }
};

// Marks a preference to leave unwritten. Zero and negative numbers cannot serve, since the table
// uses them as stored values, such as Level -5.
constexpr int kNotStored = INT32_MIN;

struct TextCase {
    const char* name;
    const char* scene;
    int storedLevel;
    int storedCoins;
    const char* mission;
    const char* coins;
    // GoogleTest finds this by argument type and prints the case's name in failures instead of the
    // raw bytes of the struct.
    friend void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }
};

class ScreenTexts : public MenuScreens, public testing::WithParamInterface<TextCase> {};

TEST_P(ScreenTexts, ShowTheMissionJustPlayedOrToPlayAndTheCoins) {
    const TextCase& c = GetParam();
    // The preferences must be written before the scene is opened, because the screen reads them as
    // it starts.
    if (c.storedLevel != kNotStored) {
        prefs.setInt("Level", c.storedLevel);
    }
    if (c.storedCoins != kNotStored) {
        prefs.setInt("COINS", c.storedCoins);
    }
    const Screen screen =
        std::string(c.scene) == "Menu" ? open<MenuManager>(c.scene) : open<UIManager>(c.scene);
    EXPECT_EQ(screen.mission->text, c.mission);
    EXPECT_EQ(screen.coins->text, c.coins);
}

// Level counts the missions won. The menu and GameOver show Level + 1, the mission to play: 6
// gives "MISSION: 7". GameWin shows Level itself, because the win is already counted: 1 gives
// "MISSION: 1" there but "MISSION: 2" in the menu.
INSTANTIATE_TEST_SUITE_P(
    Texts, ScreenTexts,
    testing::Values(TextCase{"FreshInstallMenu", "Menu", kNotStored, kNotStored, "MISSION: 1",
                             "$0"},
                    // The first mission won: the run stored Level 1 before loading GameWin.
                    TextCase{"FirstWinResult", "GameWin", 1, 10, "MISSION: 1", "$10"},
                    TextCase{"MenuAfterTheFirstWin", "Menu", 1, 10, "MISSION: 2", "$10"},
                    TextCase{"FirstLossResult", "GameOver", 0, 40, "MISSION: 1", "$40"},
                    TextCase{"LossOfMissionSeven", "GameOver", 6, 250, "MISSION: 7", "$250"},
                    // A negative stored Level plays mission 1, and every screen says so.
                    TextCase{"NegativeLevelMenu", "Menu", -5, 0, "MISSION: 1", "$0"},
                    TextCase{"NegativeLevelLoss", "GameOver", -5, 0, "MISSION: 1", "$0"},
                    TextCase{"NegativeLevelWin", "GameWin", -5, 0, "MISSION: 1", "$0"}),
    [](const auto& info) { return std::string(info.param.name); });

struct ButtonCase {
    const char* scene;
    const char* operation;
    const char* loads;
    friend void PrintTo(const ButtonCase& c, std::ostream* os) {
        *os << c.scene << "." << c.operation;
    }
};

class ScreenButtons : public MenuScreens, public testing::WithParamInterface<ButtonCase> {};

TEST_P(ScreenButtons, LoadTheirSceneAtTheEndOfTheFrame) {
    const ButtonCase& c = GetParam();
    const std::string scene = c.scene;
    const Screen screen = scene == "Menu" ? open<MenuManager>(scene) : open<UIManager>(scene);
    // Stops the test when the operation is not taken exactly once, since the load checks below
    // would then say nothing about the button.
    ASSERT_EQ(rf::sendMessage(*screen.manager, c.operation), 1);
    // The click only asks for the load, so the last one is still the scene opened above; the
    // change comes with the next frame.
    EXPECT_EQ(lastLoad(), scene);
    frames(1);
    EXPECT_EQ(lastLoad(), c.loads);
}

// The scene is part of each test name because operations repeat between screens and names must be
// unique: "GameWin_Restart" and "GameOver_Restart".
INSTANTIATE_TEST_SUITE_P(
    Buttons, ScreenButtons,
    testing::Values(ButtonCase{"Menu", "LoadLevel", "Game"}, ButtonCase{"Menu", "Restart", "Game"},
                    ButtonCase{"Menu", "Home", "Menu"}, ButtonCase{"Menu", "Shop", "Shop"},
                    ButtonCase{"GameWin", "Restart", "Game"},
                    ButtonCase{"GameOver", "Restart", "Game"},
                    ButtonCase{"GameWin", "LoadMenu", "Menu"},
                    ButtonCase{"GameOver", "LoadMenu", "Menu"},
                    ButtonCase{"GameWin", "Shop", "Shop"}, ButtonCase{"GameOver", "Shop", "Shop"}),
    [](const auto& info) { return std::string(info.param.scene) + "_" + info.param.operation; });

TEST_F(MenuScreens, RestartPlaysTheNextMissionAfterAWinAndTheSameAfterALoss) {
    // Both screens only load "Game"; the mission it plays is the stored level, read anew.
    prefs.setInt("Level", 3);
    Screen win = open<UIManager>("GameWin");
    EXPECT_EQ(win.mission->text, "MISSION: 3");
    rf::sendMessage(*win.manager, "Restart");
    frames(1);
    EXPECT_EQ(lastLoad(), "Game");
    // The fixture's "Game" scene is empty and plays nothing, so a changed Level could only come
    // from Restart itself.
    EXPECT_EQ(prefs.getInt("Level", 0), 3);  // mission 4 is next
    Screen loss = open<UIManager>("GameOver");
    EXPECT_EQ(loss.mission->text, "MISSION: 4");
    rf::sendMessage(*loss.manager, "Restart");
    frames(1);
    EXPECT_EQ(lastLoad(), "Game");
    EXPECT_EQ(prefs.getInt("Level", 0), 3);  // mission 4 again
}

TEST_F(MenuScreens, AResultScreenFreesALockedCursor) {
    // Locked first, because a cursor that was free all along would pass the check without the
    // screen doing anything.
    rf::Input::setCursorLocked(true);
    open<UIManager>("GameOver");
    EXPECT_FALSE(rf::Input::cursorLocked());
}

TEST_F(MenuScreens, TheShopsBackButtonLoadsTheMenu) {
    rf::SceneObject* back = nullptr;
    // The scene holds nothing but the ShopManager, so the back button has to work without
    // characters or texts around it.
    loadScene("Shop", [&](rf::Scene& s) {
        back = &s.createObject("Back");
        back->addComponent<ShopManager>();
    });
    rf::sendMessage(*back, "LoadMenu");
    frames(1);
    EXPECT_EQ(lastLoad(), "Menu");
}

// A click only queues a share. Three clicks, two on the menu and one on the panel, give three
// requests in click order after one frame, and the two further frames add none, so nothing is sent
// twice.
TEST_F(MenuScreens, EveryShareClickSharesOnceWhenTheFrameHasBeenDrawn) {
    // Local to the test, so the services are withdrawn before the fixture's engine goes.
    FakeServices services;
    const Screen menu = open<MenuManager>("Menu");
    MenuManager& manager = *menu.manager->getComponent<MenuManager>();
    manager.Subject = "Rotorfall";
    manager.Body = "Can you clear the tower?";
    // Added to the menu's scene after loading, so both components are present and each must share
    // its own subject and text.
    BackAnim& panel = *scene().createObject("Links").addComponent<BackAnim>();
    panel.Subject = "From the panel";
    panel.Body = "Share text";

    rf::sendMessage(*menu.manager, "ShareClick");
    rf::sendMessage(*menu.manager, "ShareClick");
    rf::sendMessage(panel.object(), "ShareClick");
    EXPECT_TRUE(services.share.requests.empty());
    frames(1);
    ASSERT_EQ(services.share.requests.size(), 3u);
    EXPECT_EQ(services.share.requests[0].subject, "Rotorfall");
    EXPECT_EQ(services.share.requests[1].text, "Can you clear the tower?");
    EXPECT_EQ(services.share.requests[2].subject, "From the panel");
    frames(2);
    EXPECT_EQ(services.share.requests.size(), 3u);
}

// The switch follows the panel's own flag, toog, and not the volume. Each new panel starts with
// the flag false, so its first press mutes even when the sound is already off.
TEST_F(MenuScreens, TheSoundSwitchStartsUnmutedWithEveryPanelWhateverTheVolume) {
    // Each call replaces the scene and with it the earlier panel, so the old pointer must not be
    // used afterwards.
    auto panelIn = [this](const char* sceneName) {
        BackAnim* panel = nullptr;
        loadScene(sceneName,
                  [&](rf::Scene& s) { panel = s.createObject("Links").addComponent<BackAnim>(); });
        return panel;
    };
    rf::AudioSystem::setListenerVolume(1);
    BackAnim* panel = panelIn("Menu");
    panel->SoundChnage();
    EXPECT_EQ(rf::AudioSystem::listenerVolume(), 0.0f);

    // A new panel after the scene change: the first press keeps 0, the second restores 1.
    panel = panelIn("GameWin");
    EXPECT_FALSE(panel->toog);
    // The volume belongs to the audio system, not to the scene, so the mute from the first panel
    // is still in force.
    EXPECT_EQ(rf::AudioSystem::listenerVolume(), 0.0f);
    panel->SoundChnage();
    EXPECT_EQ(rf::AudioSystem::listenerVolume(), 0.0f);
    panel->SoundChnage();
    EXPECT_EQ(rf::AudioSystem::listenerVolume(), 1.0f);
}

// The links the buttons hand to the opener, with a launcher that only records.
class OutsideLinks : public MenuScreens {
  protected:
    OutsideLinks()
        : opener([this](const std::vector<std::string>& argv) {
              // The launcher gets a command line whose second entry is the address; at() throws if
              // there is none. Returning true reports a successful launch without starting
              // anything.
              opened.push_back(argv.at(1));
              return true;
          }) {
        links.site = "https://maker.example/";
        links.rateUs = "https://store.example/rotorfall";
        links.moreGames = "https://maker.example/games";
        links.shareSubject = "Rotorfall";
        links.shareBody = "Play it";
        // Provided before a test creates any component, because the panels and the menu copy their
        // addresses and share texts from the settings when they start. The const in the type
        // argument is part of the type, so the destructor names the same types.
        engine.provide<const rf::LinkSettings>(&links);
        engine.provide<const rf::LinkOpener>(&opener);
    }
    // This runs before the members are destroyed and before the base fixture clears the scene, so
    // the engine keeps no pointer to either of them.
    ~OutsideLinks() override {
        engine.provide<const rf::LinkOpener>(nullptr);
        engine.provide<const rf::LinkSettings>(nullptr);
    }

    rf::LinkSettings links;
    // Declared before opener, whose launcher writes to it, so it is built first and outlives it.
    std::vector<std::string> opened;
    rf::LinkOpener opener;
};

TEST_F(OutsideLinks, PanelButtonsOpenTheMakersPagesAndTheStoreFromTheSettings) {
    BackAnim& panel = *scene().createObject("Links").addComponent<BackAnim>();
    for (const char* button : {"Terms", "Privacy", "Web", "RateUs", "MoreGames"}) {
        rf::sendMessage(panel.object(), button);
    }
    // ElementsAre checks order and number too: five messages, five addresses, in the order of the
    // list above.
    EXPECT_THAT(opened, ElementsAre("https://maker.example/tos-skyspin.html",
                                    "https://maker.example/privacypolicy-skyspin.html",
                                    "https://maker.example/", "https://store.example/rotorfall",
                                    "https://maker.example/games"));
    // The test never set Subject, so this text can only have come from the settings' shareSubject.
    EXPECT_EQ(panel.Subject, "Rotorfall");
}

TEST_F(OutsideLinks, AddressesFromSceneDataWinAndOnlyWebAddressesAreOpened) {
    const Screen menu = open<MenuManager>("Menu");
    MenuManager& manager = *menu.manager->getComponent<MenuManager>();
    // With no address of its own the manager took the one from the settings. Values written to the
    // fields after that are what the buttons use.
    EXPECT_EQ(manager.RateUsUrl, "https://store.example/rotorfall");
    manager.RateUsUrl = "file:///etc/passwd";
    manager.MoreGamesURL = "javascript:alert(1)";
    manager.RateUs();
    manager.MoreGames();
    BackAnim& panel = *scene().createObject("Links").addComponent<BackAnim>();
    // The social buttons pass the settings' empty addresses.
    panel.FB();
    panel.gMAIL();
    panel.YOUtube();
    EXPECT_TRUE(opened.empty());
    // Two refusals from the manager's file: and javascript: addresses and three from the panel's
    // empty ones make five. The fixture clears the log before each test, so earlier warnings do
    // not count.
    EXPECT_EQ(logCount(rf::LogLevel::Warning, "link not opened"), 5);
}

}  // namespace
}  // namespace menus::test
