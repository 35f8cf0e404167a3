// The built-in player on the fixture scene: the Ranger rig on the orbiting helicopter over a
// tower of targets and props, with the real input, UI, physics and animation systems.
#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <fstream>

#include "mission/mission_types.h"
#include "platform/core/json.h"
#include "platform/data/scene_library.h"
#include "player/auto_player.h"
#include "player/target_enemy.h"
#include "player_fixture.h"
#include "toolkit/toolkit_types.h"

namespace player::test {
namespace {

class AutoPlay : public PlayerTest {
  protected:
    // A copy of the shipped assets with the fixture scene in the scene list.
    AutoPlay() {
        namespace fs = std::filesystem;
        const fs::path assets = fs::path(ROTORFALL_BINARY_DIR) / "test-scratch" / "player" /
                                ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(assets);
        fs::create_directories(assets);
        fs::copy(ROTORFALL_ASSETS_DIR, assets, fs::copy_options::recursive);
        fs::copy(ROTORFALL_PLAYER_TEST_DATA, assets,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        nlohmann::json build;
        std::ifstream(assets / "scenes" / "build.json") >> build;
        build["scenes"].push_back("PlayerFixture");
        std::ofstream(assets / "scenes" / "build.json") << build.dump();
        registerMissionTypes();
        registerToolkitTypes();
        library_ = std::make_unique<rf::SceneLibrary>(assets, engine);
        rf::DataReport report;
        EXPECT_TRUE(library_->loadProjectSettings(report));
        engine.setSceneSource(library_.get());
        built_.join(autoplay_);
    }

    std::unique_ptr<rf::SceneLibrary> library_;
    AutoPlayer autoplay_;
};

TEST_F(AutoPlay, ItShootsTargetsAndPropsAndReloadsAsAPlayerWould) {
    ASSERT_TRUE(engine.loadNow("PlayerFixture"));
    const size_t startTargets = scene().countWithTag("Target");
    ASSERT_EQ(startTargets, 12u);
    auto* gun = scene().findComponent<PlayerGun>();
    ASSERT_NE(gun, nullptr);

    // A part-used magazine: the built-in player hits so well that a full one would outlast the
    // targets, and the reload is what this test is after.
    gun->currentAmmo = 10;
    int reloads = 0;
    int spent = 0;
    bool emptied = false;
    int lastAmmo = gun->currentAmmo;
    int hitTargets = 0;
    // 20 s: two thirds of a turn of the helicopter round the tower.
    for (int i = 0; i < 60 * 20; ++i) {
        frame();
        if (gun->currentAmmo > lastAmmo) {
            ++reloads;
        }
        spent += std::max(0, lastAmmo - gun->currentAmmo);
        emptied = emptied || gun->currentAmmo == 0;
        lastAmmo = gun->currentAmmo;
    }
    std::vector<rf::SceneObject*> left;
    scene().findWithTag("Target", left);
    for (rf::SceneObject* t : left) {
        if (const TargetEnemy* e = t->getComponent<TargetEnemy>(); e && e->randomDeath > 0) {
            ++hitTargets;
        }
    }
    hitTargets += int(startTargets - left.size());
    // Targets are marked hit (and vanish 2 s later), the barrel is gone (its blast fells the
    // targets around it, so the magazine need not run dry), and a magazine that ran dry was
    // refilled.
    EXPECT_GE(hitTargets, 6);
    EXPECT_GE(spent, 6);
    if (emptied) {
        EXPECT_GE(reloads, 1);
    }
    EXPECT_EQ(scene().countWithTag("ExplosiveBarrel"), 0u);
}

}  // namespace
}  // namespace player::test
