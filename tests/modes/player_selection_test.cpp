// The character selection: joining with the start buttons, the still previews on the stands,
// flipping through the characters, confirming and taking it back, and starting the level.
#include <gtest/gtest.h>

#include <set>

#include "enemies/vex_character_ik.h"
#include "front_end_fixture.h"
#include "modes/player_info.h"
#include "modes/vex_player_selection.h"
#include "platform/core/random.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/text_mesh.h"
#include "toolkit/character_inputs.h"
#include "toolkit/top_down_char_controller.h"
#include "toolkit/top_down_char_inventory.h"
#include "toolkit/vex_weapon.h"
#include "toolkit/vex_weapon_list.h"

namespace modes::test {
namespace {

using Mode = VexPlayerSettings::GameMode;

class PlayerSelection : public FrontEndTest {
  protected:
    // The characters and weapons live in the engine's template scene, so clearing the game scene
    // between cases leaves them usable. The lists, settings and levels filled here are shared with
    // each selection that build() makes.
    PlayerSelection() {
        rf::Scene& t = engine.templates();
        for (const char* name : {"Soldier", "Scout", "Heavy"}) {
            rf::SceneObject& c = t.createObject(name);
            c.addComponent<rf::Rigidbody>();
            c.addComponent<toolkit::VexTopDownCharController>();
            auto* inventory = c.addComponent<toolkit::VexTopDownCharInventory>();
            inventory->characterName = name;
            c.addComponent<toolkit::CharacterInputs>();
            c.addComponent<enemies::VexCharacterIK>();
            t.createObject("HUD", &c);
            rf::SceneObject& hand = t.createObject("Hand", &c);
            // This object is where a preview's weapon ends up, so the first test looks for it
            // under Hand/WeaponR.
            inventory->WeaponR = t.createObject("WeaponR", &hand).ref();
            settings->availableCharacters.push_back(c.ref());
        }
        rf::SceneObject& list = t.createObject("WeaponList");
        auto* weapons = list.addComponent<toolkit::VexWeaponList>();
        for (const char* name : {"Pistol", "Rifle"}) {
            rf::SceneObject& w = t.createObject(name);
            w.addComponent<toolkit::VexWeapon>()->WeaponName = name;
            t.createObject("ArmIK", &w);
            weapons->weapons.push_back(w.ref());
        }
        weaponList = weapons;
        // Each mode's list holds names found in no other list, so the name of the loaded level
        // tells which list was used.
        levels->availableMultiplayerLevels = {"Arena", "Arena2"};
        levels->availableSinglePlayerLevels = {"Campaign"};
        levels->availableCoopLevels = {"Coop"};
        levels->availableSurvivalLevels = {"Waves"};
        levels->availableTowerDefenseLevels = {"Towers"};
        settings->TypeSelected = Mode::DeathMatch;
    }

    // Four stands 3 m apart, each with a world label, and the selection (created last).
    VexPlayerSelection& build(bool autoStart = false) {
        // The host stays inactive until its stands and shared data are set, because opening the
        // screen reads and resets them. The frame after activation lets it start before a test
        // presses anything.
        rf::SceneObject& host = scene().createObject("Selection");
        host.setActive(false);
        auto* selection = host.addComponent<VexPlayerSelection>();
        for (int i = 0; i < 4; ++i) {
            rf::SceneObject& stand = scene().createObject("Stand " + std::to_string(i + 1));
            stand.transform().setPosition({3.0f * float(i), 0, 0});
            scene().createObject("Label", &stand).addComponent<rf::TextMesh>();
            selection->playerSelectPos.push_back(stand.ref());
        }
        selection->playersSettings = settings;
        selection->levelSettings = levels;
        selection->weaponList = weaponList;
        selection->autoStartPlayer1 = autoStart;
        host.setActive(true);
        frame();
        return *selection;
    }
    // Slots count from 0 and the stands' names from 1: slot 1 is "Stand 2".
    rf::TextMesh& label(int slot) {
        return *scene()
                    .find("Stand " + std::to_string(slot + 1))
                    ->findChild("Label")
                    ->getComponent<rf::TextMesh>();
    }
    // Null for a slot that nobody has joined.
    rf::SceneObject* preview(const VexPlayerSelection& s, int slot) {
        return s.actualPlayerPrefabs[static_cast<size_t>(slot)].get();
    }
    void connectPads(int count) {
        // Pads are numbered from 1, and the events are only queued here; the frame after the loop
        // delivers them.
        for (int pad = 0; pad < count; ++pad) {
            input.queue(rf::InputEvent::gamepadConnected(pad + 1));
        }
        frame();
    }
    // Pad k sits in slot k - 1 and belongs to player k.
    void press(int player, const char* button) { padTap(player, button); }

    toolkit::VexWeaponList* weaponList = nullptr;
};

TEST_F(PlayerSelection, PlayerTwoJoiningPreviewsTheFirstCharacterStillOnStandTwo) {
    VexPlayerSelection& s = build();
    connectPads(2);
    press(2, "start");
    ASSERT_NE(preview(s, 1), nullptr);
    rf::SceneObject& p = *preview(s, 1);
    EXPECT_EQ(p.name(), "Soldier");
    EXPECT_EQ(p.parent(), s.playerSelectPos[1].get());
    EXPECT_FLOAT_EQ(p.transform().position().x, 3.0f);
    EXPECT_EQ(label(1).text, "Player 2\nSoldier");
    EXPECT_EQ(label(1).color, settings->UnselectedTextColor);
    EXPECT_EQ(preview(s, 0), nullptr);
    // Counts the players who joined, not the highest slot in use: player 2 alone gives 1, while
    // the flag set in playersInGame is the one at index 1.
    EXPECT_EQ(s.playerCount, 1);
    EXPECT_EQ(settings->playersInGame, (std::vector<bool>{false, true, false, false}));
    EXPECT_EQ(settings->finalPlayerCount, 1);
    // Still: its behaviour is off, its HUD hidden, its body kinematic.
    EXPECT_FALSE(p.getComponent<toolkit::VexTopDownCharController>()->enabled());
    EXPECT_FALSE(p.getComponent<toolkit::VexTopDownCharInventory>()->enabled());
    EXPECT_FALSE(p.getComponent<toolkit::CharacterInputs>()->enabled());
    EXPECT_TRUE(p.getComponent<rf::Rigidbody>()->isKinematic);
    EXPECT_FALSE(p.findChild("HUD")->activeSelf());
    // It holds the list's second weapon, switched off, turned 90 degrees about x, with the left
    // hand on the weapon's grip.
    rf::SceneObject* rifle = p.findPath("Hand/WeaponR/Rifle");
    ASSERT_NE(rifle, nullptr);
    EXPECT_FALSE(rifle->getComponent<toolkit::VexWeapon>()->enabled());
    EXPECT_NEAR(rifle->transform().localEulerAngles().x, 90, 1e-3);
    EXPECT_EQ(p.getComponent<enemies::VexCharacterIK>()->leftHandTarget.get(),
              rifle->findChild("ArmIK"));
}

// The selection starts at index 0 of three characters. Left wraps to 2, right wraps back to 0, and
// right on the pad goes on to 1, so keyboard and pad both drive player 1.
TEST_F(PlayerSelection, FlippingStepsOncePerPushAndWrapsToTheLastCharacter) {
    VexPlayerSelection& s = build(true);  // player 1 joins at once
    ASSERT_NE(preview(s, 0), nullptr);
    const rf::SceneObject* first = preview(s, 0);
    frame({rf::InputEvent::keyDown("A")});  // left from the first: the last
    // The key is still held in this frame. A step for each frame held would move on from 2 to 1
    // here.
    frame();
    EXPECT_EQ(s.actualPlayerSelected[0], 2);
    EXPECT_EQ(preview(s, 0)->name(), "Heavy");
    EXPECT_NE(preview(s, 0), first);  // the old preview went at once
    EXPECT_EQ(label(0).text, "Player 1\nHeavy");
    frame({rf::InputEvent::keyUp("A")});
    tap("Right");  // right from the last: the first
    EXPECT_EQ(s.actualPlayerSelected[0], 0);
    connectPads(1);
    padTap(1, "dpright");
    EXPECT_EQ(s.actualPlayerSelected[0], 1);
    int previews = 0;
    // The stand also has its label as a child, so only children with a character controller are
    // counted; a preview left over from an earlier flip would push the count above 1.
    for (const rf::SceneObject* c : s.playerSelectPos[0]->children()) {
        previews += c->getComponent<toolkit::VexTopDownCharController>() != nullptr;
    }
    EXPECT_EQ(previews, 1);
}

// The level waits until the ready count equals the number of joined players. It goes 3, then 2
// when player 2 takes the choice back, 3 again with player 4, and 4 at the last press, which loads
// the level.
TEST_F(PlayerSelection, FourPlayersJoinConfirmTakeBackAndStartWhenAllAreReady) {
    VexPlayerSelection& s = build();
    connectPads(4);
    for (int player = 1; player <= 4; ++player) {
        press(player, "start");
    }
    EXPECT_EQ(s.playerCount, 4);
    EXPECT_EQ(settings->finalPlayerCount, 4);
    press(3, "dpright");  // player 3 takes the second character
    for (int player = 1; player <= 3; ++player) {
        press(player, "a");
    }
    EXPECT_EQ(s.playerReadyCount, 3);
    EXPECT_EQ(label(2).color, settings->SelectedTextColor);
    // What is stored is the character from the available list and not the preview on the stand, so
    // it does not depend on the selection scene.
    EXPECT_EQ(settings->selectedCharacters[2].get(), settings->availableCharacters[1].get());
    press(2, "y");  // player 2 takes it back: flipping works again, the level waits
    EXPECT_FALSE(s.characterSelected[1]);
    EXPECT_EQ(label(1).color, settings->UnselectedTextColor);
    EXPECT_EQ(s.playerReadyCount, 2);
    press(3, "dpright");  // a confirmed player cannot flip
    EXPECT_EQ(s.actualPlayerSelected[2], 1);
    press(4, "a");
    // Player 4 is ready, but player 2 is not since taking the choice back: 3 of 4.
    EXPECT_TRUE(engine.loadHistory().empty());
    press(2, "a");
    EXPECT_EQ(lastLoad(), "Arena");
    EXPECT_EQ(levels->actualLevel, 0);
    EXPECT_EQ(settings->playersInGame, (std::vector<bool>{true, true, true, true}));
}

// The second way to start: a player who is already ready presses use again, and the level loads
// although just 1 of 2 has confirmed.
TEST_F(PlayerSelection, OnePlayerPressingUseTwiceWithTwoJoinedStartsTheLevel) {
    VexPlayerSelection& s = build();
    tap("Return");  // player 1 on the keyboard
    connectPads(2);
    press(2, "start");
    tap("E");
    EXPECT_EQ(s.playerReadyCount, 1);
    EXPECT_TRUE(engine.loadHistory().empty());
    tap("E");  // the level loads: the scene is gone
    EXPECT_EQ(lastLoad(), "Arena");
    // Player 2 never confirmed and plays the character on their stand.
    EXPECT_EQ(settings->selectedCharacters[1].get(), settings->availableCharacters[0].get());
}

// One player joins automatically, so a single press makes everyone ready and starts the level. The
// multiplayer list has to hold something in each mode, even where the level comes from another
// list.
TEST_F(PlayerSelection, EachModeLoadsFromItsOwnListAndNothingStartsWithoutMultiplayerLevels) {
    const std::pair<Mode, const char*> cases[] = {{Mode::SinglePlayer, "Campaign"},
                                                  {Mode::Cooperative, "Coop"},
                                                  {Mode::DeathMatch, "Arena"},
                                                  {Mode::Survival, "Waves"},
                                                  {Mode::TowerDefense, "Towers"}};
    // A copy, because the loop empties the shared list and has to put it back for the second half
    // of each case.
    const std::vector<std::string> multiplayer = levels->availableMultiplayerLevels;
    for (const auto& [mode, level] : cases) {
        SCOPED_TRACE(level);
        settings->TypeSelected = mode;
        for (const bool emptyMultiplayer : {true, false}) {
            levels->availableMultiplayerLevels =
                emptyMultiplayer ? std::vector<std::string>{} : multiplayer;
            // The history grows over all the cases, so "nothing loaded" means that its size did
            // not change, not that it is empty.
            const size_t loads = engine.loadHistory().size();
            build(true);
            tap("E");
            if (emptyMultiplayer) {
                EXPECT_EQ(engine.loadHistory().size(), loads);
            } else {
                EXPECT_EQ(lastLoad(), level);
            }
            // When nothing was loaded the old selection is still in the scene and would answer the
            // next case's key press as well.
            scene().clearAll();
        }
    }
}

TEST_F(PlayerSelection, AModeWithoutLevelsLoadsNothingAndWarnsOnce) {
    levels->availableSurvivalLevels.clear();
    settings->TypeSelected = Mode::Survival;
    build(true);
    tap("E");
    // The second press shows that the warning is given once and not for each attempt.
    tap("E");
    EXPECT_TRUE(engine.loadHistory().empty());
    EXPECT_EQ(logCount(rf::LogLevel::Warning, "no level to load"), 1);
}

// The draw leaves out the last index: three levels give 0 or 1, and 200 draws show that 2 does not
// come up while both others do. A list of one is the exception, since leaving out its last would
// leave nothing.
TEST_F(PlayerSelection, ARandomLevelIsNeverTheLastOfTheList) {
    levels->availableMultiplayerLevels = {"Arena", "Arena2", "Campaign"};
    levels->selectRandomLevel = true;
    VexPlayerSelection& s = build(true);
    // A fixed seed makes the drawn set the same on each run.
    rf::random::seed(7);
    std::set<int> drawn;
    for (int i = 0; i < 200; ++i) {
        // Called directly and without a frame in the loop, so the same selection can draw again
        // and again.
        s.LoadLevel();
        drawn.insert(levels->actualLevel);
    }
    EXPECT_EQ(drawn, (std::set<int>{0, 1}));
    // With one level in the list, that level.
    levels->availableMultiplayerLevels = {"Arena"};
    s.LoadLevel();
    EXPECT_EQ(levels->actualLevel, 0);
}

// The shared data outlives a visit to the screen, so old choices are planted before build(), and
// opening the screen has to clear them. Otherwise a slot from an earlier round would count as
// joined, or the next level would resume at an old objective.
TEST_F(PlayerSelection, OpeningTheScreenResetsTheSharedChoicesTheLevelIndexAndAPendingContinue) {
    settings->playersInGame = {true, true, false, true};
    settings->selectedCharacters = {settings->availableCharacters[1], {}, {}, {}};
    settings->finalPlayerCount = 3;
    levels->actualLevel = 2;
    auto* record = scene().createObject("playerInfo_1").addComponent<VexPlayerInfo>();
    record->loadPrevSettings = true;  // a game over of an earlier attempt
    record->lastObjectiveActive = 2;
    VexPlayerSelection& s = build();
    EXPECT_FALSE(record->loadPrevSettings);
    // Both lists keep their four entries and just lose the contents, so they can still be indexed
    // by slot.
    EXPECT_EQ(settings->playersInGame, std::vector<bool>(4, false));
    EXPECT_EQ(settings->selectedCharacters, std::vector<rf::ObjectRef>(4));
    EXPECT_EQ(settings->finalPlayerCount, 0);
    EXPECT_EQ(levels->actualLevel, 0);
    EXPECT_EQ(s.allPlayerPrefabs.size(), 3u);
}

}  // namespace
}  // namespace modes::test
