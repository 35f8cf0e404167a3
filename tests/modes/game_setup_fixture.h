// A running engine for the game setup's tests: the project's tags, the framework's types, the
// input map, a scene source that records the scenes asked for, shared settings, a bare
// character template (body, controller, inventory, its own camera rig), spawn points and a
// setup object that is made active (and so created) only once a test has filled its fields.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemies/top_down_camera.h"
#include "enemies/vex_spawn_point.h"
#include "modes/player_info.h"
#include "modes/player_settings.h"
#include "modes/vex_game_setup.h"
#include "platform/assembly/engine_builder.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/tags.h"
#include "platform/core/time.h"
#include "platform/input/input_system.h"
#include "platform/physics/collider_kinds.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/ui/ui_text.h"
#include "toolkit/character_types.h"
#include "toolkit/top_down_char_controller.h"
#include "toolkit/top_down_char_inventory.h"

namespace modes::test {

// Scenes "load" empty; the engine's load history tells which were asked for.
class RecordedScenes final : public rf::SceneSource {
  public:
    bool loadInto(rf::Scene&, std::string_view) override { return true; }
    const std::vector<std::string>& sceneNames() const override { return names_; }

  private:
    std::vector<std::string> names_{"Level1", "Level2", "Level3"};
};

class GameSetupTest : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    GameSetupTest() {
        rf::setProjectTags({"Player", "Enemy", "AIPlayer", "Destroyable", "Noise", "Pickup",
                            "Usable", "EnvZone", "Canvas", "MainCamera", "Bullets"});
        toolkit::registerCharacterTypes();
        engine.setSceneSource(&scenes);
        rf::clearLog();
        rf::Time::setTimeScale(1);

        rf::SceneObject& settingsAsset = engine.templates().createObject("PlayerSettings");
        settings = settingsAsset.addComponent<VexPlayerSettings>();
        rf::SceneObject& levelsAsset = engine.templates().createObject("LevelSettings");
        levels = levelsAsset.addComponent<VexLevelSettings>();
        characterTemplate();
        buildLevel();
    }
    // The level "Level2": four spawn points in a row and the setup, not yet created.
    void buildLevel() {
        scene().setIdentity("Level2", 1);
        points.clear();
        rf::SceneObject& o = scene().createObject("GameSetup");
        o.setActive(false);
        setup = o.addComponent<VexGameSetup>();
        setup->playersSettings = settings;
        setup->playerSettings = settings;
        setup->levelSettings = levels;
        setup->playersPrefabs.assign(4, soldier);
        for (int i = 0; i < 4; ++i) {
            spawnPoint({i * 4.0f, 0, 0});
        }
    }
    ~GameSetupTest() override { engine.scene().clearAll(); }

    rf::Scene& scene() { return engine.scene(); }
    void frame() { engine.runFrame(kFrame); }
    void run(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += kFrame) {
            frame();
        }
    }
    void frame(std::initializer_list<rf::InputEvent> events) {
        for (const rf::InputEvent& e : events) {
            input.queue(e);
        }
        frame();
    }

    // Seats players 1..count as the selection screen would.
    void join(int count) {
        for (int i = 0; i < 4; ++i) {
            settings->playersInGame[i] = i < count;
            settings->selectedCharacters[i] = i < count ? soldier : rf::ObjectRef();
        }
        settings->finalPlayerCount = count;
    }
    // Activates the setup object: creation runs, the match starts, players spawn.
    void start() {
        setup->object().setActive(true);
        frame();
    }

    rf::SceneObject& spawnPoint(rf::Vec3 at) {
        rf::SceneObject& p = scene().createObject("Spawn " + std::to_string(points.size()));
        p.transform().setPosition(at);
        points.push_back(p.addComponent<enemies::VexSpawnPoint>());
        setup->playersSpawnPos.push_back(p.ref());
        return p;
    }

    rf::SceneObject* character(int slot) const { return setup->actualPlayerPrefabs[slot].get(); }
    toolkit::VexTopDownCharInventory* inventory(int slot) const {
        return setup->playersInventorys[slot].get();
    }
    rf::Camera* rigCamera(int slot) const {
        const toolkit::VexTopDownCharController* c = setup->playersControllers[slot].get();
        return c && c->CamScript ? c->CamScript->object().getComponentInChildren<rf::Camera>(true)
                                 : nullptr;
    }
    rf::UiText& label(const std::string& name) {
        rf::SceneObject& o = scene().createObject(name);
        return *o.addComponent<rf::UiText>();
    }

    rf::BuiltEngine built_ = rf::buildEngine({
        .systems = {rf::EngineSystemKind::Input, rf::EngineSystemKind::Physics},
        .inputMap = std::string(ROTORFALL_ASSETS_DIR) + "/input/input_map.json",
    });
    rf::Engine& engine = built_.engine();
    rf::InputSystem& input = *built_.input();
    RecordedScenes scenes;
    VexPlayerSettings* settings = nullptr;
    VexLevelSettings* levels = nullptr;
    rf::ObjectRef soldier;
    rf::Ref<VexGameSetup> setup;
    std::vector<enemies::VexSpawnPoint*> points;

  private:
    // A character with its own camera rig below it, as the character templates carry one.
    void characterTemplate() {
        rf::SceneObject& body = engine.templates().createObject("Soldier");
        body.setTag("Player");
        body.addComponent<rf::Rigidbody>();
        body.addComponent<rf::CapsuleCollider>();
        auto* controller = body.addComponent<toolkit::VexTopDownCharController>();
        body.addComponent<toolkit::VexTopDownCharInventory>();
        rf::SceneObject& rig = engine.templates().createObject("Rig", &body);
        controller->CamScript = rig.addComponent<enemies::VexTopDownCamera>();
        rf::SceneObject& cam = engine.templates().createObject("Camera", &rig);
        cam.addComponent<rf::Camera>();
        soldier = body.ref();
    }
};

}  // namespace modes::test
