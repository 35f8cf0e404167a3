// Pickups of each kind, their labels and ring, refusals, reports, and the item spawner's timing.
#include <gmock/gmock.h>

#include <functional>

#include "character_fixture.h"
#include "modes/player_settings.h"
#include "toolkit/vex_items_spawner.h"
#include "toolkit/vex_pickups.h"
#include "toolkit/vex_weapon.h"
#include "toolkit/vex_weapon_list.h"

namespace toolkit::test {
namespace {

// Hears what a collected pickup reports upwards.
class PickupReports : public rf::Component {
  public:
    // Reports are kept in the order they arrive, so a test can check the sequence as well as the
    // number.
    std::vector<std::string> heard;
    void TargetPickedUp() { heard.emplace_back("TargetPickedUp"); }
    void CollectablePickup() { heard.emplace_back("CollectablePickup"); }
    static void describe(rf::TypeBuilder<PickupReports>& t) {
        // The pickup's reports arrive by name, so these strings have to match the messages it
        // sends upwards.
        t.op("TargetPickedUp", &PickupReports::TargetPickedUp);
        t.op("CollectablePickup", &PickupReports::CollectablePickup);
    }
};

// Supplies a three-weapon list, a soldier holding its first weapon and a builder for pickups of
// each kind. A pickup is made under a parent that records its reports, configured, started and
// then optionally touched by the soldier.
class Pickups : public CharacterTest {
  protected:
    Pickups() {
        rf::TypeRegistry::global().add<PickupReports>("PickupReports");
        rf::SceneObject& asset = engine.templates().createObject("WeaponList");
        list = asset.addComponent<VexWeaponList>();
        // As in the weapon tests, the order gives the list indices: Pistol 0, Rifle 1, Shotgun 2.
        for (const char* name : {"Pistol", "Rifle", "Shotgun"}) {
            rf::SceneObject& w = engine.templates().createObject(name);
            auto* weapon = w.addComponent<VexWeapon>();
            weapon->WeaponName = name;
            // The ammunition cases work out their shares from these 3 clips.
            weapon->Clips = 3;
            list->weapons.push_back(w.ref());
        }
    }

    // A soldier holding a pistol.
    VexTopDownCharInventory& soldier() {
        return character(100, 1, [&](rf::SceneObject& body) {
            auto* inventory = body.getComponent<VexTopDownCharInventory>();
            inventory->WeaponListObject = list->object().ref();
            inventory->WeaponR = scene().createObject("WeaponR", &body).ref();
            // The pistol gives the ammunition pickups a current weapon to fill, and the tests that
            // read currentVexWeapon() depend on it.
            inventory->InitialWeapons.push_back(list->weapons[0]);
        });
    }

    // A pickup under a parent that records its reports, started, with `player` in reach.
    template <typename P>
    P& pickup(rf::SceneObject* player, const std::function<void(P&)>& setUp = {}) {
        rf::SceneObject& parent = scene().createObject("Objective");
        // Each call makes a fresh parent and points reports at it, so reports refers to the pickup
        // built last.
        reports = parent.addComponent<PickupReports>();
        rf::SceneObject& item = scene().createObject("Pickup", &parent);
        P& p = *item.addComponent<P>();
        // The settings are applied before the frame that starts the pickup, so it starts with them
        // already in place.
        if (setUp) {
            setUp(p);
        }
        frame();
        // A null player leaves the pickup with nobody in reach. Otherwise the object must have a
        // capsule collider, since the contact is delivered with it.
        if (player) {
            p.onTriggerStay(*player->getComponent<rf::CapsuleCollider>());
        }
        return p;
    }

    VexWeaponList* list = nullptr;
    PickupReports* reports = nullptr;
};

TEST_F(Pickups, EachKindNamesItselfForTheLabel) {
    struct Case {
        // The pickup is made by a function so that it is built when its case runs, not while the
        // table is being filled.
        std::function<VexPickupObject&()> make;
        const char* label;
    };
    // Where a case sets nothing up, the label shows the pickup's defaults: ammunition is "Full"
    // unless a size is chosen.
    const Case cases[] = {
        {[&]() -> VexPickupObject& { return pickup<VexPickupAmmo>(nullptr); }, "Full Ammo"},
        {[&]() -> VexPickupObject& {
             return pickup<VexPickupAmmo>(
                 nullptr, [](VexPickupAmmo& p) { p.LoadType = VexPickupAmmo::Ammo::Small; });
         },
         "Small Ammo"},
        {[&]() -> VexPickupObject& {
             return pickup<VexPickupGrenades>(nullptr,
                                              [](VexPickupGrenades& p) { p.quantity = 3; });
         },
         "Grenades x3"},
        {[&]() -> VexPickupObject& { return pickup<VexPickupHealth>(nullptr); }, "Health Pack"},
        {[&]() -> VexPickupObject& {
             return pickup<VexPickupKey>(
                 nullptr, [](VexPickupKey& p) { p.KeyType = VexPickupKey::Key::Red; });
         },
         "Red"},
        {[&]() -> VexPickupObject& {
             return pickup<VexPickupWeapon>(nullptr, [](VexPickupWeapon& p) {
                 p.WeaponType = VexPickupWeapon::Weapons::Shotgun;
                 // The name is picked by weapon type, so a shotgun takes the third entry. It
                 // differs from the list's own "Shotgun" to show that the label comes from these
                 // names.
                 p.weaponNames = {"Pistol", "Rifle", "Scattergun"};
             });
         },
         "Scattergun"},
        // Without names the weapon's label keeps what it had.
        {[&]() -> VexPickupObject& { return pickup<VexPickupWeapon>(nullptr); }, "item"},
    };
    for (const Case& c : cases) {
        VexPickupObject& p = c.make();
        p.SetName();
        EXPECT_EQ(p.itemName, c.label);
        // Nothing in the fixture sets this tag, so the pickup must have tagged itself.
        EXPECT_TRUE(p.object().compareTag("Pickup"));
    }
}

TEST_F(Pickups, EachKindGivesItsEffectOrIsRefusedWhenItWouldGiveNothing) {
    // A case prepares the soldier, builds the pickup within its reach, says whether it should be
    // taken and then checks the soldier. Refusal matters as much as the effect: a pickup that
    // would add nothing has to stay for later.
    struct Case {
        const char* what;
        std::function<void(VexTopDownCharInventory&)> before;
        std::function<VexPickupObject&(rf::SceneObject*)> make;
        bool taken;
        std::function<void(const VexTopDownCharInventory&)> check;
    };
    // Gives write access to the weapon even through a const character, which lets the same helper
    // serve the preparation and the check.
    auto weapon = [](const VexTopDownCharInventory& c) { return c.currentVexWeapon(); };
    const Case cases[] = {
        {"health when hurt", [](VexTopDownCharInventory& c) { c.ActualHealth = 40; },
         [&](rf::SceneObject* s) -> VexPickupObject& { return pickup<VexPickupHealth>(s); }, true,
         [](const VexTopDownCharInventory& c) { EXPECT_EQ(c.ActualHealth, 100); }},
        {"health when whole", [](VexTopDownCharInventory&) {},
         [&](rf::SceneObject* s) -> VexPickupObject& { return pickup<VexPickupHealth>(s); }, false,
         [](const VexTopDownCharInventory& c) { EXPECT_EQ(c.ActualHealth, 100); }},
        {"grenades up to the limit", [](VexTopDownCharInventory& c) { c.grenadesCount = 9; },
         [&](rf::SceneObject* s) -> VexPickupObject& {
             // 9 + 3 would be 12. The pickup is used up although only one of its three grenades
             // fits under the limit of 10.
             return pickup<VexPickupGrenades>(s, [](VexPickupGrenades& p) { p.quantity = 3; });
         },
         true, [](const VexTopDownCharInventory& c) { EXPECT_EQ(c.grenadesCount, 10); }},
        {"grenades at the limit", [](VexTopDownCharInventory& c) { c.grenadesCount = 10; },
         [&](rf::SceneObject* s) -> VexPickupObject& { return pickup<VexPickupGrenades>(s); },
         false, [](const VexTopDownCharInventory& c) { EXPECT_EQ(c.grenadesCount, 10); }},
        {"red key", [](VexTopDownCharInventory&) {},
         [&](rf::SceneObject* s) -> VexPickupObject& {
             return pickup<VexPickupKey>(
                 s, [](VexPickupKey& p) { p.KeyType = VexPickupKey::Key::Red; });
         },
         true, [](const VexTopDownCharInventory& c) { EXPECT_EQ(c.RedKeys, 1); }},
        {"small ammunition: a quarter of 3 clips",
         [&](VexTopDownCharInventory& c) {
             weapon(c)->ActualBullets = 2;
             // Without spare clips and with 2 bullets left, a small load has something to add.
             weapon(c)->ActualClips = 0;
         },
         [&](rf::SceneObject* s) -> VexPickupObject& {
             return pickup<VexPickupAmmo>(
                 s, [](VexPickupAmmo& p) { p.LoadType = VexPickupAmmo::Ammo::Small; });
         },
         true,
         [&](const VexTopDownCharInventory& c) {
             // A quarter of 3 clips is 0.75, which is no whole clip. The magazine is filled
             // instead, so the pickup isn't wasted.
             EXPECT_EQ(weapon(c)->ActualClips, 0);
             EXPECT_EQ(weapon(c)->ActualBullets, weapon(c)->Bullets);
         }},
        {"medium ammunition: half of 3 clips",
         [&](VexTopDownCharInventory& c) { weapon(c)->ActualClips = 0; },
         [&](rf::SceneObject* s) -> VexPickupObject& {
             return pickup<VexPickupAmmo>(
                 s, [](VexPickupAmmo& p) { p.LoadType = VexPickupAmmo::Ammo::Medium; });
         },
         true, [&](const VexTopDownCharInventory& c) { EXPECT_EQ(weapon(c)->ActualClips, 1); }},
        {"ammunition with a full weapon", [](VexTopDownCharInventory&) {},
         [&](rf::SceneObject* s) -> VexPickupObject& { return pickup<VexPickupAmmo>(s); }, false,
         [&](const VexTopDownCharInventory& c) { EXPECT_EQ(weapon(c)->ActualClips, 3); }},
        {"weapon", [](VexTopDownCharInventory&) {},
         [&](rf::SceneObject* s) -> VexPickupObject& {
             return pickup<VexPickupWeapon>(
                 s, [](VexPickupWeapon& p) { p.WeaponType = VexPickupWeapon::Weapons::Rifle; });
         },
         true,
         [](const VexTopDownCharInventory& c) {
             // A weapon in hand is named after its list entry with "Player_" in front.
             EXPECT_EQ(c.currentWeapon()->name(), "Player_Rifle");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scene().clearAll();
        VexTopDownCharInventory& s = soldier();
        // The soldier is prepared before the pickup is made, because making it also runs a frame
        // and brings the soldier into contact.
        c.before(s);
        VexPickupObject& p = c.make(&s.object());
        // Kept as a reference because p itself must not be used once the pickup has been collected
        // and destroyed.
        rf::ObjectRef item = p.object().ref();
        // PickupItem() works on the object stored here, so the test sets it directly.
        s.PickupObj = item;
        s.PickupItem();
        frame();
        EXPECT_EQ(item.get() == nullptr, c.taken);
        // After a refusal the soldier still holds on to the pickup and can try again; after a
        // success the reference is empty.
        EXPECT_EQ(s.PickupObj.get() == nullptr, c.taken);
        // A collected pickup sends both of its reports, a refused one sends neither.
        EXPECT_EQ(reports->heard.size(), c.taken ? 2u : 0u);
        c.check(s);
    }
}

TEST_F(Pickups, CollectedWithNobodyInReachItReportsAndGoesWithoutAnEffect) {
    VexTopDownCharInventory& s = soldier();
    s.ActualHealth = 10;
    // The soldier is in the scene but has not touched the pickup, so the pickup knows no player.
    VexPickupHealth& p = pickup<VexPickupHealth>(nullptr);
    rf::ObjectRef item = p.object().ref();
    p.PickupObjectNow(0);
    frame();
    EXPECT_EQ(item.get(), nullptr);
    EXPECT_THAT(reports->heard, testing::ElementsAre("TargetPickedUp", "CollectablePickup"));
    // The soldier was at 10 health and would have been healed had the pickup looked for a player
    // by itself.
    EXPECT_EQ(s.ActualHealth, 10);
}

TEST_F(Pickups, TheRingAndLabelShowWhileAPlayerIsNearAndLeavingHidesTheRingAlways) {
    VexTopDownCharInventory& s = soldier();
    rf::SceneObject& settingsObject = scene().createObject("Settings");
    auto* settings = settingsObject.addComponent<modes::VexPlayerSettings>();
    settings->AlwaysShowPickups = true;
    settings->showPickupText = true;
    VexPickupGrenades& p = pickup<VexPickupGrenades>(nullptr, [&](VexPickupGrenades& g) {
        // The ring is handed to the pickup, while the label is only placed beneath it. UseText is
        // read further down without being assigned here.
        g.MeshSelector = scene().createObject("Ring", &g.object()).addComponent<rf::MeshRenderer>();
        scene().createObject("Label", &g.object()).addComponent<rf::TextMesh>();
    });
    p.ColorSetup = settings;
    // The pickup already started inside pickup(), before it had these settings, so it is
    // initialized again to apply them.
    p.Initialize();
    EXPECT_TRUE(p.MeshSelector->enabled());  // always shown
    // The always-show setting covers the ring only. The label waits for a player to come near,
    // though its text is already filled in.
    EXPECT_FALSE(p.UseText->enabled());
    EXPECT_EQ(p.UseText->text, "Grenades x1");

    auto& capsule = *s.object().getComponent<rf::CapsuleCollider>();
    p.onTriggerStay(capsule);
    EXPECT_TRUE(p.activeColor);
    EXPECT_TRUE(p.UseText->enabled());
    EXPECT_EQ(p.Player.get(), &s.object());

    // Leaving also switches off the ring that AlwaysShowPickups had turned on at initialization,
    // and the pickup forgets its player.
    p.onTriggerExit(capsule);
    EXPECT_FALSE(p.MeshSelector->enabled());
    EXPECT_FALSE(p.UseText->enabled());
    EXPECT_EQ(p.Player.get(), nullptr);
}

// Times two rounds of spawning with windows just short of and just past the wait, then checks
// where the item lands and what hangs under the points.
TEST_F(Pickups, TheSpawnerPlacesAPickupOnItsPointsAfterEachRespawnTime) {
    rf::SceneObject& item = engine.templates().createObject("HealthPack");
    item.addComponent<VexPickupHealth>();
    rf::SceneObject& stand = engine.templates().createObject("Stand");
    rf::SceneObject& spawnerObject = scene().createObject("Spawner");
    auto* spawner = spawnerObject.addComponent<VexItemsSpawner>();
    // The item and the stand are templates, so what appears in the scene are copies of them.
    spawner->items = {item.ref()};
    spawner->baseMesh = stand.ref();
    std::vector<rf::Vec3> points = {{5, 0, 0}, {-5, 0, 0}};
    for (rf::Vec3 at : points) {
        rf::SceneObject& point = scene().createObject("Point");
        point.transform().setPosition(at);
        spawner->spawnPositions.push_back(point.ref());
    }
    auto runFor = [&](float seconds) {
        for (float t = 0; t < seconds; t += kFrame) {
            frame();
        }
    };
    // The wait is about 10 s: nothing may be there after 9.8 s, and 0.4 s more must bring the
    // item. The first item waits as well and is not placed at the start.
    runFor(9.8f);
    EXPECT_EQ(spawner->spawnedItem.get(), nullptr);
    runFor(0.4f);
    ASSERT_NE(spawner->spawnedItem.get(), nullptr);
    // Either point is accepted, since the test doesn't fix which one is used.
    EXPECT_THAT(points, testing::Contains(spawner->spawnedItem->transform().position()));
    // The item belongs to the spawner, not to the point it stands on, so each point keeps exactly
    // one child below.
    EXPECT_EQ(spawner->spawnedItem->parent(), &spawnerObject);
    for (const rf::ObjectRef& point : spawner->spawnPositions) {
        EXPECT_EQ(point->childCount(), 1u);  // its stand
    }

    // Removing the item by hand stands in for a collection. A full wait has to pass again before a
    // replacement appears.
    rf::destroy(*spawner->spawnedItem);
    runFor(9.8f);
    EXPECT_EQ(spawner->spawnedItem.get(), nullptr);
    runFor(0.4f);
    EXPECT_NE(spawner->spawnedItem.get(), nullptr);
}

}  // namespace
}  // namespace toolkit::test
