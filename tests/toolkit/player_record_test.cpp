// The player record: one surviving instance, and a character's state carried through it from
// one level to the next.
#include <gmock/gmock.h>

#include "character_fixture.h"
#include "modes/player_info.h"
#include "modes/player_settings.h"
#include "toolkit/vex_weapon.h"
#include "toolkit/vex_weapon_list.h"

namespace toolkit::test {
namespace {

using modes::VexPlayerInfo;

// Checks two duties of the record: the first instance keeps its place against a second one, and a
// character's state passes through it to the character built after a scene load. The static
// player1 handle is shared by both tests, so the fixture resets it before and after each one and
// neither starts from what the other left. In the hand-over test SavePlayerInfo has to run before
// clearForLoad, while the first character still exists.
class PlayerRecord : public CharacterTest {
  protected:
    PlayerRecord() { VexPlayerInfo::player1.reset(); }
    ~PlayerRecord() override { VexPlayerInfo::player1.reset(); }
};

TEST_F(PlayerRecord, ASecondRecordRemovesItsOwnObjectAtTheEndOfTheFrame) {
    rf::SceneObject& first = scene().createObject("playerInfo_1");
    first.addComponent<VexPlayerInfo>()->lives = 4;
    rf::SceneObject& second = scene().createObject("Level record");
    second.addComponent<VexPlayerInfo>()->lives = 9;
    // Removal waits for the end of the frame, so a handle is taken now: it reads null once the
    // object is gone, where the plain reference would dangle.
    rf::ObjectRef secondRef = second.ref();
    EXPECT_EQ(VexPlayerInfo::player1.get(), first.getComponent<VexPlayerInfo>());
    frame();
    EXPECT_EQ(secondRef.get(), nullptr);
    // The record outlives a scene load; player 1 keeps its values.
    scene().clearForLoad();
    ASSERT_TRUE(VexPlayerInfo::player1);
    EXPECT_EQ(VexPlayerInfo::player1->lives, 4);

    rf::SceneObject& asset = engine.templates().createObject("PlayerSettings");
    auto* settings = asset.addComponent<modes::VexPlayerSettings>();
    EXPECT_FALSE(settings->unlimitedLives());
    settings->livesPerPlayer = -1;
    EXPECT_TRUE(settings->unlimitedLives());
}

TEST_F(PlayerRecord, TheNextLevelsCharacterTakesHealthWeaponsAndAmmunitionFromIt) {
    rf::SceneObject& listAsset = engine.templates().createObject("WeaponList");
    auto* list = listAsset.addComponent<VexWeaponList>();
    for (const char* name : {"Pistol", "Rifle", "Shotgun"}) {
        rf::SceneObject& w = engine.templates().createObject(name);
        w.addComponent<VexWeapon>()->WeaponName = name;
        list->weapons.push_back(w.ref());
    }
    rf::SceneObject& settingsAsset = engine.templates().createObject("PlayerSettings");
    auto* settings = settingsAsset.addComponent<modes::VexPlayerSettings>();
    // The numbers are indices into the list, so {0, 2} gives Pistol and Shotgun. With an empty
    // list, any weapons the character holds must have come from the record.
    auto soldier = [&](std::vector<int> initial) -> VexTopDownCharInventory& {
        return character(100, 1, [&](rf::SceneObject& body) {
            body.getComponent<VexTopDownCharController>()->playerSettings = settings;
            auto* inventory = body.getComponent<VexTopDownCharInventory>();
            inventory->WeaponListObject = listAsset.ref();
            inventory->WeaponR = scene().createObject("WeaponR", &body).ref();
            inventory->HUDHealthBar = scene().createObject("HealthBar").ref();
            for (int i : initial) {
                inventory->InitialWeapons.push_back(list->weapons[i]);
            }
        });
    };

    VexTopDownCharInventory& first = soldier({0, 2});
    ASSERT_NE(scene().find("playerInfo_1"), nullptr);
    first.ApplyDamage(30);
    first.grenadesCount = 1;
    // The weapon in hand is the Shotgun, in slot 1. Ammunition is recorded by slot, not by weapon
    // number, so the 4 turns up in weaponsAmmo[1].
    first.currentVexWeapon()->ActualBullets = 4;
    first.charController->SavePlayerInfo();
    const VexPlayerInfo& record = *VexPlayerInfo::player1;
    EXPECT_EQ(record.actualHealth, 70);
    EXPECT_THAT(record.weapons, testing::ElementsAre(0, 2));
    EXPECT_EQ(record.weaponsAmmo[1], 4);
    EXPECT_EQ(record.grenades, 1);

    // The reference first must not be used after this.
    scene().clearForLoad();
    VexTopDownCharInventory& next = soldier({});
    EXPECT_EQ(next.ActualHealth, 70);
    EXPECT_NEAR(next.HUDHealthBar->transform().localScale().x, 0.7f, 1e-6f);
    EXPECT_THAT(next.actualWeaponTypes, testing::ElementsAre(0, 2));
    EXPECT_EQ(next.currentVexWeapon()->WeaponName, "Shotgun");
    EXPECT_EQ(next.currentVexWeapon()->ActualBullets, 4);
    EXPECT_EQ(next.grenadesCount, 1);
}

}  // namespace
}  // namespace toolkit::test
