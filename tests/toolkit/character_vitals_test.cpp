// The character's vitals: health bar, damage and death, the explosive threshold, the friendly
// fire complement, temperature and the split-screen HUD layout.
#include <gmock/gmock.h>

#include "character_fixture.h"
#include "combat/combat_contract.h"
#include "enemies/top_down_camera.h"
#include "mission/game_manager.h"
#include "mission/mission_types.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_rect.h"

namespace toolkit::test {
namespace {

using testing::ElementsAre;

// Takes the bar's width from the x scale of its transform. HUDHealthBar is dereferenced without a
// check, so a test has to assign it before calling this.
float barWidth(const VexTopDownCharInventory& c) {
    return c.HUDHealthBar->transform().localScale().x;
}

// Follows one character from full health to death through messages sent to its scene object, then
// keeps hitting the dead body to show that health, reports and surviving components no longer
// change.
TEST_F(CharacterTest, FourHitsOfThirtyShrinkTheBarThenKillOnce) {
    VexTopDownCharInventory& soldier = character();
    soldier.HUDHealthBar = scene().createObject("HealthBar").ref();
    rf::SceneObject& body = soldier.object();
    // The character starts with 100 health, so hits of 30 leave 70, 40 and 10, which gives these
    // fractions of the bar.
    const float expected[] = {0.7f, 0.4f, 0.1f};
    for (float width : expected) {
        rf::sendMessage(body, combat::messages().applyDamage, 30);
        EXPECT_NEAR(barWidth(soldier), width, 1e-6f);
        EXPECT_FALSE(soldier.isDead);
    }
    // The team is sent ahead of the killing hit because the frag report names the team last heard:
    // the 3 here comes back as "NewFrag 3".
    rf::sendMessage(body, combat::messages().playerTeam, 3);
    rf::sendMessage(body, combat::messages().applyDamage, 30);
    EXPECT_TRUE(soldier.isDead);
    // Health is now 10 - 30 = -20. The width must still be exactly zero and not negative, hence
    // the exact comparison.
    EXPECT_EQ(barWidth(soldier), 0);
    EXPECT_TRUE(body.compareTag("Untagged"));
    EXPECT_FALSE(soldier.explosiveDeath);

    // A dead character takes no more damage and reports its death once.
    rf::sendMessage(body, combat::messages().applyDamage, 30);
    rf::sendMessage(body, combat::messages().applyDamageNoVFX, 30);
    // 100 less four hits of 30 is -20. Had the two later hits counted, this would be -80.
    EXPECT_EQ(soldier.ActualHealth, -20);
    EXPECT_THAT(recorder->heard, ElementsAre("PlayerDied 1", "NewFrag 3"));

    // The body is inspected after a frame has run. An ordinary death strips the controller and the
    // collider but keeps the object and its inventory.
    frame();
    EXPECT_EQ(body.getComponent<VexTopDownCharController>(), nullptr);
    EXPECT_EQ(body.getComponent<rf::CapsuleCollider>(), nullptr);
    EXPECT_NE(body.getComponent<VexTopDownCharInventory>(), nullptr);
}

TEST_F(CharacterTest, HealthBarWidths) {
    struct Case {
        int health, max;
        float width;
    };
    // The width is health over maximum with two exceptions at the low end: 5 and 2 of 100 are
    // drawn at 0.1, not 0.05 and 0.02, while 1 of 100 already gives an empty bar. Negative health
    // is held at 0 and health above the maximum at 1.
    const Case cases[] = {{100, 100, 1}, {70, 100, 0.7f}, {5, 100, 0.1f}, {2, 100, 0.1f},
                          {1, 100, 0},   {0, 100, 0},     {-30, 100, 0},  {150, 100, 1}};
    for (const Case& c : cases) {
        EXPECT_NEAR(VexTopDownCharInventory::healthBarWidth(c.health, c.max), c.width, 1e-6f)
            << c.health << " of " << c.max;
    }
    // Two points and a hit of one: alive with an empty bar.
    VexTopDownCharInventory& soldier = character(2);
    soldier.HUDHealthBar = scene().createObject("HealthBar").ref();
    soldier.ApplyDamage(1);
    // An empty bar therefore doesn't prove a death; isDead is the flag to ask.
    EXPECT_FALSE(soldier.isDead);
    EXPECT_EQ(barWidth(soldier), 0);
}

TEST_F(CharacterTest, AKillingHitAtTheThresholdBlowsTheBodyUp) {
    struct Case {
        int damage;
        bool explosive;
    };
    // Health is set equal to the damage, so both hits bring it to exactly zero and kill. Only the
    // size of the hit differs: 50 explodes, 49 does not.
    for (const Case c : {Case{50, true}, Case{49, false}}) {
        VexTopDownCharInventory& soldier = character(c.damage);
        rf::SceneObject& gib = engine.templates().createObject("Gibs");
        soldier.explosiveDeathVFX = gib.ref();
        soldier.actualExplosiveDeathVFX = rf::instantiate(gib).ref();
        // The effect starts switched off, so finding it active after the hit shows that the death
        // turned it on.
        soldier.actualExplosiveDeathVFX->setActive(false);
        // Both references are taken before the hit. After the frame the body may be gone, and
        // reaching it through soldier would then read a destroyed object.
        rf::ObjectRef body = soldier.object().ref();
        rf::ObjectRef effect = soldier.actualExplosiveDeathVFX;
        soldier.BulletPos({4, 7, 0});
        soldier.ApplyDamage(c.damage);
        EXPECT_TRUE(soldier.isDead);
        EXPECT_EQ(soldier.explosiveDeath, c.explosive) << c.damage;
        EXPECT_EQ(effect->activeSelf(), c.explosive);
        frame();
        EXPECT_EQ(body.get() == nullptr, c.explosive) << "the body goes only in an explosion";
        // The next case builds its own character, so nothing from this one may stay in the scene.
        scene().clearAll();
    }
}

TEST_F(CharacterTest, FriendlyFireCreditsTheComplementOfTheOwnTeam) {
    VexTopDownCharInventory& soldier = character(10, 2);
    // The attacker's team is 0, but that number is not what gets credited: -1 is stored in
    // enemyTeam and appears again in the frag report.
    combat::deliverHit(soldier.object(), {.attackerTeam = 0, .from = {1, 5, 2}, .damage = 10});
    EXPECT_EQ(soldier.enemyTeam, -1);
    // The hit came from {1, 5, 2}. Its height is dropped, so the stored position lies on the
    // ground plane.
    EXPECT_EQ(soldier.LastHitPos, (rf::Vec3{1, 0, 2}));
    EXPECT_THAT(recorder->heard, ElementsAre("PlayerDied 2", "NewFrag -1"));
}

TEST_F(CharacterTest, TemperatureStaysWithinItsBoundsAndItsDeathShowsNoEffect) {
    VexTopDownCharInventory& soldier = character(5);
    // Steps of 5 overshoot both ends on purpose: the temperature stops at 0 going down and at 2
    // going up.
    soldier.ApplyTempMod(-5);
    EXPECT_EQ(soldier.temperature, 0);
    soldier.ApplyTempMod(5);
    EXPECT_EQ(soldier.temperature, 2);

    rf::SceneObject& effect = scene().createObject("Death");
    effect.setActive(false);
    soldier.actualDeathVFX = effect.ref();
    // The character is left at the upper bound with only 5 health, so a single call is enough to
    // kill it.
    soldier.applyTemperatureDamage();
    EXPECT_TRUE(soldier.isDead);
    EXPECT_FALSE(effect.activeSelf());
}

TEST_F(CharacterTest, SplitScreenLaysTheHudOutInsideThePlayersViewport) {
    rf::SceneObject& hud = scene().createObject("HUD");
    hud.addComponent<rf::Canvas>();
    rf::SceneObject& panel = scene().createObject("WeaponPanel", &hud);
    auto* panelRect = panel.addComponent<rf::UiRect>();
    // Equal anchors pin the panel to one point, the bottom-left corner, with a margin of 16. The
    // overlay below stretches from {0, 0} to {1, 1} instead, so the two exercise different
    // layouts.
    panelRect->anchorMin = panelRect->anchorMax = {0, 0};
    panelRect->anchoredPosition = {16, 16};
    rf::SceneObject& bar = scene().createObject("BulletsBar", &panel);
    rf::SceneObject& overlay = scene().createObject("Damage", &hud);
    auto* overlayRect = overlay.addComponent<rf::UiRect>();
    overlayRect->anchorMin = {0, 0};
    overlayRect->anchorMax = {1, 1};
    rf::SceneObject& rig = scene().createObject("Rig");
    auto* camera = scene().createObject("Camera", &rig).addComponent<rf::Camera>();
    camera->viewport = {0.5f, 0, 0.5f, 0.5f};  // player 4 of 4
    VexTopDownCharInventory& soldier = character(100, 4);
    soldier.charController->CamScript = rig.addComponent<enemies::VexTopDownCamera>();
    // The character gets the bar, not the panel. The rectangle checked below belongs to the bar's
    // parent.
    soldier.HUDWeaponBulletsBar = bar.ref();
    soldier.HUDDamageFullScreen = overlay.ref();
    // The split is set before the HUD is initialized, so the layout can take it into account.
    soldier.SetSplitScreen(true, 4);
    soldier.InitializeHUD();
    // The panel keeps its margin from the corner of the bottom-right quarter, at 0.9 of its
    // size; the overlay covers that quarter only.
    EXPECT_EQ(panelRect->anchorMin, (rf::Vec2{0.5f, 0}));
    EXPECT_EQ(panelRect->anchorMax, (rf::Vec2{0.5f, 0}));
    EXPECT_EQ(panelRect->anchoredPosition, (rf::Vec2{16, 16}));
    EXPECT_NEAR(panel.transform().localScale().x, 0.9f, 1e-6f);
    EXPECT_EQ(overlayRect->anchorMin, (rf::Vec2{0.5f, 0}));
    // Full-screen anchors are mapped into the viewport: 0.5 + 1 x 0.5 = 1 across and 0 + 1 x 0.5 =
    // 0.5 up.
    EXPECT_EQ(overlayRect->anchorMax, (rf::Vec2{1, 0.5f}));
}

TEST_F(CharacterTest, TheMissionRigsDeathEndsTheMission) {
    registerMissionTypes();
    // The rig is an ordinary character with player number 0, a very large health and its
    // controller disabled. Damage equal to that health brings it to zero.
    VexTopDownCharInventory& rig = character(100000, 0);
    rig.charController->setEnabled(false);
    scene().createObject("Run").addComponent<GameManager>();
    rig.ApplyDamage(100000);
    frame();
    // Other scenes may appear in the load history, so the test only asks that "GameOver" is among
    // them.
    EXPECT_THAT(engine.loadHistory(), testing::Contains("GameOver"));
}

}  // namespace
}  // namespace toolkit::test
