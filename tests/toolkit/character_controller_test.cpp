// The character controller: per-player input names, rolls that spend stamina, full-length
// movement from any deflection, sprint against aiming, and stopping at game over.
#include <gmock/gmock.h>

#include "character_fixture.h"
#include "modes/player_settings.h"

namespace toolkit::test {
namespace {

using rf::InputEvent;

// Player 3's names are the settings' names with "3" added, such as "Horizontal3", while player 1's
// come straight from the settings.
TEST_F(CharacterTest, PlayerThreeReadsEveryNameWithItsNumber) {
    rf::SceneObject& asset = engine.templates().createObject("PlayerSettings");
    auto* settings = asset.addComponent<modes::VexPlayerSettings>();
    VexTopDownCharController* controller = nullptr;
    // The set-up function runs before the character's first frame, so the settings are in place
    // when the controller starts.
    character(100, 3, [&](rf::SceneObject& body) {
        controller = body.getComponent<VexTopDownCharController>();
        controller->playerSettings = settings;
        // Starts as false so that the check below proves the controller turned it on itself for
        // player 3.
        controller->JoystickEnabled = false;
    });
    for (int i = 0; i < modes::kInputNameCount; ++i) {
        EXPECT_EQ(controller->inputName(i), settings->playerCtrlMap[i] + "3");
    }
    EXPECT_TRUE(controller->JoystickEnabled);
    // K and left Control serve player 1 only.
    frame({InputEvent::keyDown("K"), InputEvent::keyDown("Left Ctrl")});
    EXPECT_TRUE(controller->JoystickEnabled);
    EXPECT_FALSE(controller->crouch);

    // Player 1 reads the settings' own names, so later changes to them are shared.
    VexTopDownCharController* first = nullptr;
    character(100, 1, [&](rf::SceneObject& body) {
        first = body.getComponent<VexTopDownCharController>();
        first->playerSettings = settings;
    });
    EXPECT_EQ(first->inputName(0), "Horizontal");
    // Changed after player 1's controller has started: the new name must show up at once, so no
    // copy of the names may be kept for that player.
    settings->playerCtrlMap[0] = "MoveX";
    EXPECT_EQ(first->inputName(0), "MoveX");
}

// A roll costs 0.5: with 0.4 it is refused and the stamina is untouched, with 0.6 it starts and
// leaves 0.1.
TEST_F(CharacterTest, ARollNeedsMoreStaminaThanItCosts) {
    struct Case {
        float stamina;
        bool rolls;
        float left;
    };
    for (const Case c : {Case{0.4f, false, 0.4f}, Case{0.6f, true, 0.1f}}) {
        VexTopDownCharInventory& soldier = character(100, 1, [](rf::SceneObject& body) {
            body.getComponent<VexTopDownCharController>()->evadeAction =
                VexTopDownCharController::EAction::Roll;
        });
        // Set once the character has started, so the value tested is the one in force when the
        // button goes down.
        soldier.ActualStamina = c.stamina;
        VexTopDownCharController& controller = *soldier.charController;
        frame({InputEvent::namedButtonDown("Roll")});
        frame();
        EXPECT_EQ(controller.Rolling, c.rolls) << c.stamina;
        EXPECT_NEAR(soldier.ActualStamina, c.left, 1e-6f) << c.stamina;
        // Holding the button rolls again only once the roll has ended, and only with stamina.
        controller.EndRoll();
        // The button is still held, but what is left, 0.4 or 0.1, is below the cost of 0.5, so no
        // new roll may begin.
        frame();
        EXPECT_FALSE(controller.Rolling);
        // The input system outlives the character, so a button left down would carry over into the
        // next case.
        frame({InputEvent::namedButtonUp("Roll")});
        scene().clearAll();
    }
}

// The stick gives only the direction: 0.5 to the right still yields a move of length 1.
TEST_F(CharacterTest, AnyDeflectionMovesAtFullLength) {
    VexTopDownCharInventory& soldier = character();
    VexTopDownCharController& controller = *soldier.charController;
    frame({InputEvent::namedAxis("Horizontal", 0.5f)});
    // The vector is in the character's own space; in the world it points along the stick.
    auto world = [&] { return soldier.transform().rotation() * controller.m_Move; };
    EXPECT_NEAR(controller.m_Move.length(), 1, 1e-5f);
    EXPECT_NEAR(world().x, 1, 1e-5f);
    // A trap's speed factor scales the vector.
    soldier.SetNewSpeed(0.5f);
    // Horizontal goes back to 0 in the same frame, or the move would be diagonal. The deflection
    // of -0.2 is first brought to length 1 and then scaled by 0.5, which gives -0.5 along z.
    frame({InputEvent::namedAxis("Vertical", -0.2f), InputEvent::namedAxis("Horizontal", 0)});
    EXPECT_NEAR(controller.m_Move.length(), 0.5f, 1e-5f);
    EXPECT_NEAR(world().z, -0.5f, 1e-5f);
}

// Sprinting outranks alwaysAim only while it lasts: aiming ends in the frame the sprint starts and
// is back in the frame the button is released.
TEST_F(CharacterTest, SprintingStopsTheAlwaysAimingCharacterFromAiming) {
    VexTopDownCharInventory& soldier = character(100, 1, [](rf::SceneObject& body) {
        body.getComponent<VexTopDownCharInventory>()->alwaysAim = true;
    });
    EXPECT_TRUE(soldier.Aiming);
    // The sprint is tried while moving, so both inputs arrive in the same frame.
    frame({InputEvent::namedAxis("Vertical", 1), InputEvent::namedButtonDown("Sprint")});
    EXPECT_TRUE(soldier.charController->Sprinting);
    EXPECT_TRUE(soldier.UsingStamina);
    EXPECT_FALSE(soldier.Aiming);
    frame({InputEvent::namedButtonUp("Sprint")});
    EXPECT_FALSE(soldier.charController->Sprinting);
    EXPECT_TRUE(soldier.Aiming);
}

TEST_F(CharacterTest, OnlyGameOverStopsTheCharacter) {
    VexTopDownCharInventory& soldier = character();
    VexTopDownCharController& controller = *soldier.charController;
    // Any caller can pass a reason, but this one must leave both movement and the dead flag as
    // they were.
    controller.StopMoving("Pause");
    EXPECT_TRUE(controller.m_CanMove);
    EXPECT_FALSE(soldier.isDead);
    controller.StopMoving("GameOver");
    EXPECT_FALSE(controller.m_CanMove);
    EXPECT_FALSE(controller.b_CanRotate);
    // Marked dead although no damage was dealt: game over alone sets the flag.
    EXPECT_TRUE(soldier.isDead);
    // A full push on the stick must give a zero move, not just a shorter one.
    frame({InputEvent::namedAxis("Horizontal", 1)});
    EXPECT_EQ(controller.m_Move, rf::Vec3::zero());
}

}  // namespace
}  // namespace toolkit::test

namespace toolkit::test {
namespace {

using rf::InputEvent;

// A character standing on a floor, with a capsule of 1.8 m.
class GroundedCharacter : public CharacterTest {
  protected:
    // Builds the floor and the character and returns once it has stood long enough to be allowed
    // to jump. Call it before sending input, as the tests here need the character grounded.
    VexTopDownCharInventory& standing() {
        rf::SceneObject& floor = scene().createObject("Floor");
        // The floor is 1 high and centred at -0.5, so its top lies at y = 0.
        floor.transform().setPosition({0, -0.5f, 0});
        floor.addComponent<rf::BoxCollider>()->size = {20, 1, 20};
        VexTopDownCharInventory& soldier = character(100, 1, [](rf::SceneObject& body) {
            auto* capsule = body.getComponent<rf::CapsuleCollider>();
            // Half the height of 1.8, which puts the capsule's lower end at y = 0, right on the
            // floor.
            capsule->center = {0, 0.9f, 0};
            capsule->radius = 0.4f;
            capsule->height = 1.8f;
        });
        // Past the first 0.2 s, before which no jump may start.
        for (int i = 0; i < 15; ++i) {
            // Fifteen frames of 1/60 s add 0.25 s to the one that started the character.
            frame();
        }
        return soldier;
    }
};

// Releasing the crouch button is not enough to stand up: there must also be room for the full
// capsule, and once there is, the character rises with no further input.
TEST_F(GroundedCharacter, ALowCeilingKeepsTheCharacterCrouchedUntilItIsGone) {
    VexTopDownCharController& controller = *standing().charController;
    EXPECT_TRUE(controller.m_IsGrounded);
    frame({InputEvent::namedButtonDown("Crouch")});
    EXPECT_TRUE(controller.m_Crouching);
    // Crouching brings the capsule from 1.8 down to two thirds, 1.2.
    EXPECT_NEAR(controller.m_Capsule->height, 1.2f, 1e-5f);

    rf::SceneObject& ceiling = scene().createObject("Ceiling");
    // The box is 0.5 thick, so it spans 1.45 to 1.95: above the crouched capsule's 1.2, but in the
    // way of the standing 1.8.
    ceiling.transform().setPosition({0, 1.7f, 0});
    ceiling.addComponent<rf::BoxCollider>()->size = {4, 0.5f, 4};
    frame();
    frame({InputEvent::namedButtonUp("Crouch")});
    // A second frame after the release shows that the character stays down and was not merely late
    // in rising.
    frame();
    EXPECT_TRUE(controller.m_Crouching);
    EXPECT_NEAR(controller.m_Capsule->height, 1.2f, 1e-5f);

    scene().destroyImmediate(ceiling);
    frame();
    frame();
    EXPECT_FALSE(controller.m_Crouching);
    EXPECT_NEAR(controller.m_Capsule->height, 1.8f, 1e-5f);
}

// Here evadeAction keeps its default, with which the Roll button makes the character jump. Rolling
// is true during the jump as well, and lastJump holds the time it began.
TEST_F(GroundedCharacter, TwoJumpPressesATenthApartMakeOneJump) {
    VexTopDownCharController& controller = *standing().charController;
    frame({InputEvent::namedButtonDown("Roll")});
    const float firstJump = controller.lastJump;
    EXPECT_GT(firstJump, 0);
    EXPECT_TRUE(controller.Rolling);
    frame({InputEvent::namedButtonUp("Roll")});
    for (int i = 0; i < 5; ++i) {
        frame();
    }
    // Comes seven frames, about 0.12 s, after the first press, while that jump is still under way.
    // An unchanged lastJump shows that the press started nothing.
    frame({InputEvent::namedButtonDown("Roll")});
    EXPECT_EQ(controller.lastJump, firstJump);
    // Once the jump has ended, the held button jumps again.
    controller.EndRoll();
    // The button has stayed down since the second press. These frames end 19 frames, about 0.32 s,
    // after the first jump, leaving time for a new one to begin later than the 0.19 s checked
    // below.
    for (int i = 0; i < 12; ++i) {
        frame();
    }
    EXPECT_GT(controller.lastJump, firstJump + 0.19f);
}

}  // namespace
}  // namespace toolkit::test
