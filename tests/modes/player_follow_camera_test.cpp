// A level's follow camera finds its player's character once it is spawned, and again after a
// respawn.
#include <gtest/gtest.h>

#include "../toolkit/character_fixture.h"
#include "enemies/top_down_camera.h"
#include "modes/modes_types.h"
#include "modes/vex_player_follow_camera.h"
#include "platform/render/camera.h"

namespace modes {
namespace {

// A rig with its tagged camera as a child, and the follow component beside the rig. No character
// exists at first, so each test decides when one appears.
class PlayerFollowCamera : public toolkit::test::CharacterTest {
  protected:
    PlayerFollowCamera() {
        registerModesTypes();
        rf::SceneObject& o = scene().createObject("Camera Rig");
        rig = o.addComponent<enemies::VexTopDownCamera>();
        rf::SceneObject& view = scene().createObject("Camera", &o);
        view.setTag("MainCamera");
        camera = view.addComponent<rf::Camera>();
        follow = o.addComponent<VexPlayerFollowCamera>();
        // Following player 2 lets the test spawn player 1 first and show that the choice goes by
        // number, not by who came first.
        follow->playerNmb = 2;
    }

    toolkit::VexTopDownCharInventory& spawn(int player, rf::Vec3 at) {
        return character(100, player,
                         [&](rf::SceneObject& body) { body.transform().setPosition(at); });
    }

    enemies::VexTopDownCamera* rig = nullptr;
    rf::Camera* camera = nullptr;
    VexPlayerFollowCamera* follow = nullptr;
};

TEST_F(PlayerFollowCamera, ItFollowsItsOwnPlayerFromAboveItAndGivesTheCharacterTheRig) {
    frame();
    // Without a character of its own player the component leaves the target empty and keeps
    // looking.
    EXPECT_FALSE(rig->TargetToFollow);
    spawn(1, {5, 0, 0});
    toolkit::VexTopDownCharInventory& second = spawn(2, {0, 0, 9});
    frame();
    ASSERT_EQ(rig->TargetToFollow.get(), &second.object());
    EXPECT_NEAR(rig->transform().position().z, 9, 0.5f);
    auto* controller = second.object().getComponent<toolkit::VexTopDownCharController>();
    // The link goes both ways: the rig gets its target, and the character's controller gets the
    // rig and the camera object.
    EXPECT_EQ(controller->CamScript.get(), rig);
    EXPECT_EQ(controller->m_Cam.get(), &camera->object());

    rf::destroy(second.object());
    // Lets the old character go before the new one is spawned, so the component has to search a
    // second time.
    frame();
    toolkit::VexTopDownCharInventory& again = spawn(2, {3, 0, 3});
    frame();
    EXPECT_EQ(rig->TargetToFollow.get(), &again.object());
}

}  // namespace
}  // namespace modes
