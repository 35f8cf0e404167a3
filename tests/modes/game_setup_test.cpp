// The game setup's match rules: who plays, teams and colours, frags and the winner, lives and the
// continue, random respawns and the split-screen viewports.
#include <gmock/gmock.h>

#include "enemies/vex_enemy_spawner.h"
#include "game_setup_fixture.h"
#include "modes/game_setup_selection.h"
#include "modes/vex_objectives_manager.h"
#include "platform/core/random.h"

namespace modes::test {
namespace {

using GameMode = VexGameSetup::GameMode;
using GameStage = VexGameSetup::GameStage;

// Plays matches on a real VexGameSetup and checks who is seated, how frags and lives are counted
// and which cameras show. A test first seats players with join() and fills the setup's fields,
// then start() activates the setup, which reads them. After that the match is changed through
// NewMultiplayerMatch, NewFrag, damage messages or key events. The Lives tests add a player record
// that carries lives, position and objective from one setup object to the next, because a reload
// is played by building the level again.
bool logged(const std::string& text) {
    for (const rf::LogEntry& e : rf::logEntries()) {
        if (e.text == text) {
            return true;
        }
    }
    return false;
}

class GameSetup : public GameSetupTest {};

TEST_F(GameSetup, ALevelOpenedWithoutASelectionSeatsPlayerOneAndOnePlayerPerExtraPad) {
    // No pad still seats one player, and from there on it is one player per pad: 0 and 1 both give
    // 1, and 2 gives 2.
    struct Case {
        int pads;
        int players;
    } cases[] = {{0, 1}, {1, 1}, {2, 2}, {4, 4}};
    for (const Case& c : cases) {
        EXPECT_EQ(impliedJoinCount(c.pads), c.players) << c.pads << " pads";
    }

    // The level's prefab slots are already filled with `soldier`, so a second template is needed
    // to see that the first available character has replaced it.
    rf::SceneObject& other = engine.templates().instantiate(*soldier);
    other.setName("Other");
    settings->availableCharacters = {other.ref()};
    setup->mode = GameMode::Coop;
    start();
    EXPECT_TRUE(hasSelection(*settings));
    EXPECT_EQ(settings->finalPlayerCount, 1);
    EXPECT_EQ(setup->actualPlayerCount, 1);
    ASSERT_NE(character(0), nullptr);
    EXPECT_EQ(setup->playersPrefabs[0].get(), &other);  // the first available character
    EXPECT_EQ(character(0)->name(), "Player 1");
    EXPECT_EQ(character(1), nullptr);

    // Pads plugged in while the implied selection plays join the next free slots.
    frame({rf::InputEvent::gamepadConnected(10), rf::InputEvent::gamepadConnected(11),
           rf::InputEvent::gamepadConnected(12)});
    // The first of the three pads belongs to player 1, who is already seated, so only two players
    // are added.
    EXPECT_EQ(setup->actualPlayerCount, 3);
    ASSERT_NE(character(2), nullptr);
    // Player numbers count from 1 and slots from 0, so slot 2 holds player 3.
    EXPECT_EQ(setup->playersControllers[2]->playerNmb, 3);
    EXPECT_EQ(character(3), nullptr);
    EXPECT_EQ(setup->playersForCamera.size(), 3u);
}

TEST_F(GameSetup, WithoutASelectionTeamDeathMatchSeatsFourAndSinglePlayerOne) {
    // Two pads are plugged in in every case. Team deathmatch still seats 4 and single player 1,
    // and only co-op follows the pads with 2.
    struct Case {
        GameMode mode;
        int players;
    } cases[] = {{GameMode::TeamDeathMatch, 4}, {GameMode::SinglePlayer, 1}, {GameMode::Coop, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // The old setup and its spawn points have to go at once, because buildLevel makes a new
        // setup and four new points. In the first case this removes the level the fixture's
        // constructor built.
        scene().destroyImmediate(setup->object());
        for (enemies::VexSpawnPoint* p : points) {
            scene().destroyImmediate(p->object());
        }
        // Without this the seats filled by the case before would count as a selection, and nothing
        // would be implied.
        settings->playersInGame.assign(4, false);
        buildLevel();
        setup->mode = c.mode;
        start();
        // The ids differ from case to case: 24 and 34, then 21 and 31, then 22 and 32. Both pads
        // are unplugged at the end of the case, so the next one starts without pads.
        frame({rf::InputEvent::gamepadConnected(20 + c.players),
               rf::InputEvent::gamepadConnected(30 + c.players)});
        EXPECT_EQ(settings->finalPlayerCount, c.players);
        for (int slot = 0; slot < 4; ++slot) {
            EXPECT_EQ(character(slot) != nullptr, slot < c.players) << slot;
        }
        frame({rf::InputEvent::gamepadDisconnected(20 + c.players),
               rf::InputEvent::gamepadDisconnected(30 + c.players)});
    }
}

TEST_F(GameSetup, TeamDeathMatchAlwaysSeatsFourWithSlotsZeroAndOneRedAndTwoAndThreeBlue) {
    join(4);
    settings->finalPlayerCount = 2;  // the mode overrides the count
    setup->mode = GameMode::TeamDeathMatch;
    start();
    EXPECT_EQ(setup->actualPlayerCount, 4);
    const int teams[] = {1, 1, 2, 2};
    for (int slot = 0; slot < 4; ++slot) {
        ASSERT_NE(inventory(slot), nullptr) << slot;
        EXPECT_EQ(inventory(slot)->team, teams[slot]) << slot;
        // No pad is connected here, yet the joystick is enabled for all four.
        EXPECT_TRUE(setup->playersControllers[slot]->JoystickEnabled);
        EXPECT_EQ(character(slot)->parent(), &setup->object());
    }
    // Asking for two players changes nothing in this mode, in a new match as at the start.
    setup->NewMultiplayerMatch(2);
    EXPECT_EQ(setup->actualPlayerCount, 4);
}

TEST_F(GameSetup, FragLimitsTiesAndSelfKills) {
    struct Case {
        const char* name;
        GameMode mode;
        // In deathmatch a value is a slot counted from 0, so 2 is player 3. In team deathmatch it
        // is a team, 1 for red and 2 for blue. A negative value is a self-kill: after nine frags
        // for slot 1, -2 lowers them to 8 and the next 1 brings them back to 9, one short of the
        // win.
        std::vector<int> frags;  // NewFrag arguments, in order
        std::vector<int> playerFrags;
        std::vector<int> teamFrags;
        const char* banner;  // nullptr: the match goes on
    } cases[] = {
        {"nine frags go on",
         GameMode::DeathMatch,
         std::vector<int>(9, 0),
         {9, 0, 0, 0},
         {0, 0},
         nullptr},
        {"the tenth frag wins",
         GameMode::DeathMatch,
         std::vector<int>(10, 2),
         {0, 0, 10, 0},
         {0, 0},
         "Player 3 Wins"},
        {"a tie at nine goes on",
         GameMode::DeathMatch,
         {0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1},
         {9, 9, 0, 0},
         {0, 0},
         nullptr},
        {"a self-kill lowers and never wins",
         GameMode::DeathMatch,
         {1, 1, 1, 1, 1, 1, 1, 1, 1, -2, 1},
         {0, 9, 0, 0},
         {0, 0},
         nullptr},
        {"frags after the win are ignored",
         GameMode::DeathMatch,
         {3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 0},
         {0, 0, 0, 10},
         {0, 0},
         "Player 4 Wins"},
        {"red reaches ten",
         GameMode::TeamDeathMatch,
         {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2},
         {0, 0, 0, 0},
         {10, 0},
         "RED TEAM WINS"},
        {"blue reaches ten",
         GameMode::TeamDeathMatch,
         std::vector<int>(10, 2),
         {0, 0, 0, 0},
         {0, 10},
         "BLUE TEAM WINS"},
        {"co-op counts no frags",
         GameMode::Coop,
         std::vector<int>(10, 0),
         {0, 0, 0, 0},
         {0, 0},
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setup->mode = c.mode;
        setup->playerWinsText = &label("Banner");
        join(4);
        // Only the first case has to activate the setup, which stays active for the others.
        if (!setup->object().activeSelf()) {
            start();
        }
        // Clears the frags of players and teams, the stage and the banner left by the case before,
        // so each case counts from zero. The mode has to be set before this call.
        setup->NewMultiplayerMatch(4);
        // No frame runs between the frags, so the count, the win and the refusal of later frags
        // all have to happen inside NewFrag.
        for (const int f : c.frags) {
            setup->NewFrag(f);
        }
        EXPECT_EQ(setup->playersFrags, c.playerFrags);
        EXPECT_EQ(setup->teamFrags, c.teamFrags);
        EXPECT_EQ(setup->stage, c.banner ? GameStage::EndedMatch : GameStage::inGame);
        EXPECT_EQ(setup->playerWinsText->object().activeSelf(), c.banner != nullptr);
        if (c.banner) {
            EXPECT_EQ(setup->playerWinsText->text, c.banner);
        }
    }
}

TEST_F(GameSetup, FragCountersShowEachSeatedPlayerInItsColourAndTheWinnerInTheirs) {
    join(3);
    settings->playerColor = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}};
    rf::SceneObject& panel = scene().createObject("Frags");
    // Four counters for three players: the fourth has to stay blank and not show "P4 00".
    for (int i = 0; i < 4; ++i) {
        rf::SceneObject& counter = scene().createObject("P" + std::to_string(i + 1), &panel);
        setup->fragCounter.push_back(counter.addComponent<rf::UiText>());
    }
    setup->playerWinsText = &label("Banner");
    setup->mode = GameMode::DeathMatch;
    // A limit other than ten shows that this field decides the win. The two frags for slot 1 below
    // reach it.
    setup->fragsToWin = 2;
    start();
    EXPECT_EQ(setup->fragCounter[0]->text, "P1 00");
    EXPECT_EQ(setup->fragCounter[2]->text, "P3 00");
    EXPECT_EQ(setup->fragCounter[2]->color, (rf::Color{0, 0, 1, 1}));
    EXPECT_EQ(setup->fragCounter[3]->text, "");
    EXPECT_FALSE(setup->playerWinsText->object().activeSelf());
    setup->NewFrag(1);
    setup->NewFrag(1);
    EXPECT_EQ(setup->fragCounter[1]->text, "P2 02");
    EXPECT_EQ(setup->playerWinsText->text, "Player 2 Wins");
    // Slot 1's colour is green, the second entry of the colours set above.
    EXPECT_EQ(setup->playerWinsText->color, (rf::Color{0, 1, 0, 1}));
}

TEST_F(GameSetup, ARealDeathInDeathMatchCreditsTheKillerAndStartRespawnsTheDead) {
    join(2);
    setup->mode = GameMode::DeathMatch;
    start();
    toolkit::VexTopDownCharInventory& victim = *inventory(1);
    // Names slot 0 as the attacker. It has to come before the damage, because the frag is credited
    // while the damage is handled, before a frame has run.
    rf::sendMessage(victim.object(), "PlayerTeam", 0);
    rf::sendMessage(victim.object(), "ApplyDamage", 1000);
    EXPECT_TRUE(victim.isDead);
    EXPECT_EQ(setup->playersFrags, (std::vector<int>{1, 0, 0, 0}));
    // The dead player is taken off the camera's list at once, so only the living one is followed.
    EXPECT_EQ(setup->playersForCamera.size(), 1u);

    frame({rf::InputEvent::keyDown("F10")});  // player 2's start
    frame({rf::InputEvent::keyUp("F10")});
    // Asked from the setup again and not read through `victim`, since a respawn may put another
    // character in the slot.
    ASSERT_NE(inventory(1), nullptr);
    EXPECT_FALSE(inventory(1)->isDead);
    EXPECT_EQ(setup->playersForCamera.size(), 2u);
}

TEST_F(GameSetup, TheMatchKeysStartNewMatchesAndFlipSplitScreen) {
    join(4);
    setup->mode = GameMode::DeathMatch;
    setup->playerWinsText = &label("Banner");
    start();
    // Gives the new match something to clear, so the zeros checked below mean a reset.
    setup->NewFrag(0);
    frame({rf::InputEvent::keyDown("F6")});  // "NewMatch2"
    frame({rf::InputEvent::keyUp("F6")});
    EXPECT_EQ(setup->actualPlayerCount, 2);
    EXPECT_EQ(setup->playersFrags, (std::vector<int>{0, 0, 0, 0}));
    EXPECT_FALSE(setup->useSplitScreen);
    frame({rf::InputEvent::keyDown("F4")});  // "SplitScreenToggle"
    frame({rf::InputEvent::keyUp("F4")});
    EXPECT_TRUE(setup->useSplitScreen);
    EXPECT_EQ(setup->actualPlayerCount, 2);
    ASSERT_NE(rigCamera(1), nullptr);
    // With two players the second has the right half of the screen, which starts at x = 0.5.
    EXPECT_EQ(rigCamera(1)->viewport.x, 0.5f);
    // After a win any seated player's start begins a new match.
    setup->SetPlayerWin(0);
    frame({rf::InputEvent::keyDown("F11")});  // player 3's start
    frame({rf::InputEvent::keyUp("F11")});
    EXPECT_EQ(setup->stage, GameStage::inGame);
    EXPECT_FALSE(setup->playerWinsText->object().activeSelf());
}

TEST_F(GameSetup, RespawnsLeaveNoAimTargetsBehind) {
    join(2);
    setup->mode = GameMode::DeathMatch;
    start();
    // Looks at the direct children of the setup object only, which is where the aim targets are
    // found.
    auto aimTargets = [this] {
        int count = 0;
        for (size_t i = 0; i < setup->object().childCount(); ++i) {
            count += setup->object().child(i)->name() == "JoystickTarget" ? 1 : 0;
        }
        return count;
    };
    EXPECT_EQ(aimTargets(), 2);
    // Five rounds let a leftover add up: one forgotten target per respawn would give 7 and not 2.
    for (int respawn = 0; respawn < 5; ++respawn) {
        inventory(1)->ApplyDamage(1000);
        // The death gets a frame of its own before the start button is pressed.
        frame();
        frame({rf::InputEvent::keyDown("F10")});  // player 2's start
        frame({rf::InputEvent::keyUp("F10")});
    }
    ASSERT_FALSE(inventory(1)->isDead);
    EXPECT_EQ(aimTargets(), 2);
    // A new match replaces both players and leaves two again.
    setup->NewMultiplayerMatch(2);
    frame();
    EXPECT_EQ(aimTargets(), 2);
}

TEST_F(GameSetup, ARandomRespawnWithEveryPointFullKeepsTheThirteenthDraw) {
    // Five more points join the fixture's four. That makes nine, so the draws below run over the
    // indices 0 to 8, with the upper bound 9 left out.
    for (int i = 4; i < 9; ++i) {
        spawnPoint({i * 4.0f, 0, 10});
    }
    join(2);
    setup->mode = GameMode::DeathMatch;
    start();
    for (enemies::VexSpawnPoint* p : points) {
        p->isFull = true;
    }
    frame();
    // Seeded only after the frame above, so nothing drawn during that frame can shift the
    // sequence.
    rf::random::seed(77);
    int draw = 0;
    // Plays the draws in advance: with every point full each try fails, and the thirteenth is kept
    // even so. The loop has to make the same calls in the same order as the spawn, with the same
    // range.
    for (int i = 0; i < 13; ++i) {
        draw = rf::random::range(0, 9);
    }
    // The same seed again makes the spawn repeat the sequence just drawn. A further random draw in
    // DestroyPlayer or ahead of the choice of a point would break the match.
    rf::random::seed(77);
    setup->DestroyPlayer(1);
    setup->SpawnPlayer(1, true);
    EXPECT_EQ(character(1)->transform().position(),
              setup->playersSpawnPos[draw]->transform().position());
}

TEST_F(GameSetup, SplitScreenGivesEachPlayerItsViewport) {
    using V = rf::ViewportRect;
    // Each viewport is x, y, width and height as fractions of the screen. Two players get half the
    // screen each. Three get a quarter each, the first centred at x = 0.25 and the others side by
    // side at y = 0, so a quarter of the screen stays unused.
    struct Case {
        int players;
        std::vector<V> viewports;
    } cases[] = {
        {2, {{0, 0, 0.5f, 1}, {0.5f, 0, 0.5f, 1}}},
        {3, {{0.25f, 0.5f, 0.5f, 0.5f}, {0, 0, 0.5f, 0.5f}, {0.5f, 0, 0.5f, 0.5f}}},
        {4,
         {{0, 0.5f, 0.5f, 0.5f},
          {0.5f, 0.5f, 0.5f, 0.5f},
          {0, 0, 0.5f, 0.5f},
          {0.5f, 0, 0.5f, 0.5f}}},
    };
    setup->mode = GameMode::Coop;
    setup->useSplitScreen = true;
    join(4);
    start();
    for (const Case& c : cases) {
        // The seats are set before the new match, so the settings and the count passed to it
        // agree.
        join(c.players);
        setup->NewMultiplayerMatch(c.players);
        frame();
        for (int slot = 0; slot < c.players; ++slot) {
            SCOPED_TRACE(std::to_string(c.players) + " players, slot " + std::to_string(slot));
            ASSERT_NE(rigCamera(slot), nullptr);
            EXPECT_TRUE(rigCamera(slot)->object().activeInHierarchy());
            const V v = rigCamera(slot)->viewport;
            const V want = c.viewports[slot];
            // Compared as lists of floats, so a failure prints the numbers. An exact comparison
            // works because 0, 0.25, 0.5 and 1 have exact binary values.
            EXPECT_EQ((std::vector<float>{v.x, v.y, v.width, v.height}),
                      (std::vector<float>{want.x, want.y, want.width, want.height}));
        }
    }
    // While every player has a view, there is no shared camera at all.
    EXPECT_FALSE(setup->actualCameraScript);
}

TEST_F(GameSetup, WithoutSplitScreenTheSharedCameraFollowsThePlayersAndTheirRigsAreOff) {
    rf::SceneObject& rig = engine.templates().createObject("SharedRig");
    rig.addComponent<enemies::VexTopDownMutiplayerCam>();
    setup->multiplayerCam = rig.ref();
    // The first two spawn points are at x = 0 and x = 4, so the middle between the players is x =
    // 2.
    join(2);
    setup->mode = GameMode::Survival;
    start();
    ASSERT_TRUE(setup->actualCameraScript);
    EXPECT_EQ(setup->actualCameraScript->object().name(), "MutiplayerCamera");
    // Made halfway between the two players (it starts following them at once).
    EXPECT_NEAR(setup->actualCameraScript->object().transform().position().x, 2, 0.1f);
    EXPECT_EQ(setup->actualCameraScript->targetHeightVariation, (rf::Vec2{8, 50}));
    EXPECT_EQ(setup->actualCameraScript->playersGO.size(), 2u);
    // The character's own rig exists but is switched off, so its camera doesn't draw over the
    // shared one.
    EXPECT_FALSE(rigCamera(0)->object().activeInHierarchy());

    // F4: each player's own view; F4 again: the shared one is back.
    for (const bool split : {true, false}) {
        // `split` is the state expected after the key press: on after the first, off after the
        // second.
        frame({rf::InputEvent::keyDown("F4")});
        frame({rf::InputEvent::keyUp("F4")});
        // The shared camera is only switched off during split screen and not destroyed, as this
        // reference still has to reach it.
        EXPECT_EQ(setup->actualCameraScript->object().activeInHierarchy(), !split);
        EXPECT_EQ(rigCamera(1)->object().activeInHierarchy(), split);
    }
}

TEST_F(GameSetup, SplitScreenOnCharactersWithoutARigKeepsTheSharedCamera) {
    // Built like the fixture's soldier but without the rig below it, so the controller's CamScript
    // stays empty.
    rf::SceneObject& rigless = engine.templates().createObject("Rigless");
    rigless.setTag("Player");
    rigless.addComponent<rf::Rigidbody>();
    rigless.addComponent<rf::CapsuleCollider>();
    rigless.addComponent<toolkit::VexTopDownCharController>();
    rigless.addComponent<toolkit::VexTopDownCharInventory>();
    rf::SceneObject& rig = engine.templates().createObject("SharedRig");
    rig.addComponent<enemies::VexTopDownMutiplayerCam>();
    setup->multiplayerCam = rig.ref();
    setup->playersPrefabs.assign(4, rigless.ref());
    setup->useSplitScreen = true;
    setup->mode = GameMode::Coop;
    join(2);
    // Has to follow join(), which writes the fixture's soldier, rig included, into the selected
    // characters.
    settings->selectedCharacters.assign(4, rigless.ref());
    start();
    ASSERT_TRUE(setup->actualCameraScript);
    EXPECT_TRUE(setup->actualCameraScript->object().activeInHierarchy());
    // Split screen was asked for in the setup, but the character isn't told to use it, because
    // there is no camera of its own to show.
    EXPECT_FALSE(inventory(0)->splitScreen);
}

// Lives and the continue: each death with lives left shows the game-over panel and the reload
// restores one life less; a new scene object of the same level stands for the reload.
class Lives : public GameSetupTest {
  protected:
    Lives() {
        rf::SceneObject& record = scene().createObject("PlayerInfo");
        info = record.addComponent<VexPlayerInfo>();
        rf::SceneObject& panel = engine.templates().createObject("GameOverPanel");
        panel.addComponent<rf::UiText>();
        gameOverPanel = panel.ref();
        configure(*setup);
    }
    // Fills the fields of a setup that isn't active yet. It runs again for each setup object that
    // buildLevel makes, since a new one starts without a mode, a panel or objectives.
    void configure(VexGameSetup& s) {
        s.mode = VexGameSetup::GameMode::SinglePlayer;
        s.GameOverUI = gameOverPanel;
        // Still false while the constructor runs. A test that wants objectives sets it, then
        // destroys the setup, builds the level anew and configures it again.
        if (withObjectives) {
            manager = s.object().addComponent<VexObjectivesManager>();
        }
    }
    // The start button asked for the level again: the load has emptied the scene but for the
    // player record; the level is built anew.
    void reload() {
        ASSERT_EQ(engine.loadHistory().back(), "Level2");
        // The reference reads as empty because the load removed the old setup object. buildLevel
        // then points it at the new one.
        EXPECT_FALSE(setup);
        buildLevel();
        configure(*setup);
        start();
    }
    void die() {
        rf::sendMessage(character(0)->getComponent<toolkit::VexTopDownCharInventory>()->object(),
                        "ApplyDamage", 1000);
        // The frame lets the setup react to the death before a test looks at the panel or the
        // record.
        frame();
    }
    bool panelShown() const {
        // The panel is made from its template at a game over, so before the first one the
        // reference is empty and has to be tested first.
        return setup->actualGameOverUI && setup->actualGameOverUI->activeInHierarchy();
    }
    void pressStart() {
        frame({rf::InputEvent::keyDown("Return")});
        frame({rf::InputEvent::keyUp("Return")});
    }

    VexPlayerInfo* info = nullptr;
    rf::ObjectRef gameOverPanel;
    bool withObjectives = false;
    rf::Ref<VexObjectivesManager> manager;
};

TEST_F(Lives, ThreeLivesGiveThreeContinuesWithOneLifeLessEachAndThenNone) {
    settings->useLives = true;
    settings->livesPerPlayer = 3;
    join(1);
    start();
    EXPECT_EQ(setup->livesPerPlayer, (std::vector<int>{3, 3, 3, 3}));
    // The number of lives left after each death. Starting from 3, the reloads play with 2, 1 and
    // 0, so three lives give four attempts. The death in the last one has nothing left to spend.
    for (const int left : {2, 1, 0}) {
        SCOPED_TRACE(left);
        // Away from all the spawn points, which lie at z = 0, so a restored position can't be
        // taken for an ordinary spawn.
        character(0)->transform().setPosition({5, 0, 7});
        die();
        EXPECT_TRUE(panelShown());
        EXPECT_TRUE(info->loadPrevSettings);
        // The life is already taken off in the record at the death, before start is pressed.
        EXPECT_EQ(info->lives, left);
        const size_t loads = engine.loadHistory().size();
        pressStart();
        EXPECT_EQ(engine.loadHistory().size(), loads + 1);  // the level reloads
        // Written by hand, so this test covers restoring the position and not storing it at the
        // death.
        info->lastPlayerPosition = {5, 0, 7};
        reload();
        EXPECT_EQ(setup->livesPerPlayer[0], left);
        const rf::Vec3 at = character(0)->transform().position();
        EXPECT_NEAR(at.x, 5, 0.01f);
        EXPECT_NEAR(at.z, 7, 0.01f);
    }
    die();
    EXPECT_FALSE(panelShown());
    const size_t loads = engine.loadHistory().size();
    pressStart();
    EXPECT_EQ(engine.loadHistory().size(), loads);
    // The mark in "can´t" is U+00B4, written as its two UTF-8 bytes. The escape ends before the
    // "t" because that isn't a hexadecimal digit. logged() compares the whole line, so the text
    // has to match exactly.
    EXPECT_TRUE(logged("Player can\xC2\xB4t respawn, you must restart the game using F5"));
}

TEST_F(Lives, AGameOverStopsEveryEnemySpawner) {
    settings->useLives = true;
    join(1);
    rf::SceneObject& gate = scene().createObject("Gate");
    auto* spawner = gate.addComponent<enemies::VexEnemySpawner>();
    start();
    // Checked before the death, so the change below comes from the game over.
    ASSERT_TRUE(spawner->SpawnerEnabled);
    die();
    EXPECT_TRUE(panelShown());
    EXPECT_FALSE(spawner->SpawnerEnabled);
}

TEST_F(Lives, UnlimitedLivesStoreTheirMarkShowNoPanelAndStartReloads) {
    settings->useLives = true;
    // A count of -1 in the settings means no limit. The setup turns it into its own mark and
    // stores that for all four slots, including those without a player.
    settings->livesPerPlayer = -1;
    join(1);
    start();
    EXPECT_EQ(setup->livesPerPlayer, (std::vector<int>(4, VexGameSetup::kUnlimitedLives)));
    die();
    EXPECT_FALSE(panelShown());
    const size_t loads = engine.loadHistory().size();
    pressStart();
    // Start loads the level again although no panel was shown, unlike a death without lives.
    EXPECT_EQ(engine.loadHistory().size(), loads + 1);
}

TEST_F(Lives, WithoutLivesADeathOnlyLogsThatThePlayerCannotRespawn) {
    join(1);
    start();
    die();
    EXPECT_FALSE(panelShown());
    pressStart();
    EXPECT_TRUE(logged("Player can\xC2\xB4t respawn, you must restart the game using F5"));
}

TEST_F(Lives, TheContinueResumesAtTheObjectiveThatWasRunning) {
    settings->useLives = true;
    withObjectives = true;
    scene().destroyImmediate(setup->object());
    buildLevel();
    configure(*setup);
    join(1);
    start();
    // The setup has found the objectives manager that sits on its own object.
    ASSERT_EQ(setup->objectivesManager.get(), manager.get());
    manager->actualObjective = 2;  // two objectives done
    die();
    EXPECT_EQ(info->lastObjectiveActive, 2);
    pressStart();
    reload();
    // `manager` is by now the one on the new setup, since configure() assigned it again during the
    // reload. It starts where the old one stood at the death.
    EXPECT_EQ(manager->startingObjective, 2);
    // The lives weren't set in this test, so the default applies: 3, less the one just lost.
    EXPECT_EQ(setup->livesPerPlayer[0], 2);
    EXPECT_FALSE(panelShown());
}

TEST_F(Lives, InCoopAnotherPlayersDeathEndsTheAttemptAndPlayerOnesStartContinues) {
    settings->useLives = true;
    join(2);
    // Has to come before start(), as the fixture's constructor set the mode to single player.
    setup->mode = VexGameSetup::GameMode::Coop;
    start();
    // Only player 2 dies. Player 1 is still alive when the panel appears and the attempt ends.
    rf::sendMessage(character(1)->getComponent<toolkit::VexTopDownCharInventory>()->object(),
                    "ApplyDamage", 1000);
    frame();
    ASSERT_TRUE(panelShown());
    EXPECT_EQ(info->lives, 2);  // the team's lives are player 1's
    const size_t loads = engine.loadHistory().size();
    pressStart();
    EXPECT_EQ(engine.loadHistory().size(), loads + 1);
    EXPECT_EQ(engine.loadHistory().back(), "Level2");
}

TEST_F(Lives, EndZonesCountOnlyOnceTheObjectivesAreClearAndStartLoadsTheNextLevel) {
    // The running level, "Level2", isn't in this list, so the next level comes from the index in
    // the settings and not from the current scene's name.
    levels->availableSinglePlayerLevels = {"Level1", "Level3"};
    withObjectives = true;
    scene().destroyImmediate(setup->object());
    buildLevel();
    configure(*setup);
    rf::SceneObject& done = engine.templates().createObject("LevelCompletePanel");
    setup->LevelCompleteUI = done.ref();
    join(1);
    start();
    // Takes the player's number, counted from 1, while the flags below are kept by slot. Player 1
    // is slot 0.
    setup->PlayerReachedEndZone(1);
    EXPECT_FALSE(setup->playerReachedEndZone[0]);  // objectives still open
    manager->allObjectivesClear = true;
    setup->PlayerReachedEndZone(1);
    // One player is enough to complete the level here, since only one is seated.
    EXPECT_EQ(setup->stage, VexGameSetup::GameStage::levelComplete);
    EXPECT_NE(scene().find("LevelCompletePanel"), nullptr);
    pressStart();
    EXPECT_EQ(engine.loadHistory().back(), "Level3");
    // "Level3" is at index 1 of the list, and the settings have to remember that index for the
    // level after it.
    EXPECT_EQ(levels->actualLevel, 1);
}

}  // namespace
}  // namespace modes::test
