// A running engine for the top-down character's tests: the project's tags, the character's
// types, a scene source that records the scenes asked for, and a builder for a character (a
// body with a capsule, an animator-free controller and the inventory) under a parent that
// records the reports climbing up from it.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/assembly/engine_builder.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/tags.h"
#include "platform/core/type_registry.h"
#include "platform/input/input_system.h"
#include "platform/physics/collider_kinds.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"
#include "toolkit/toolkit_types.h"
#include "toolkit/top_down_char_controller.h"
#include "toolkit/top_down_char_inventory.h"

namespace toolkit::test {

// Hears what a character reports upwards (the game setup's side of the contract).
class ReportRecorder : public rf::Component {
  public:
    std::vector<std::string> heard;
    void PlayerDied(int player) { heard.push_back("PlayerDied " + std::to_string(player)); }
    void NewFrag(int team) { heard.push_back("NewFrag " + std::to_string(team)); }
    static void describe(rf::TypeBuilder<ReportRecorder>& t) {
        t.op("PlayerDied", &ReportRecorder::PlayerDied).op("NewFrag", &ReportRecorder::NewFrag);
    }
};

// Scenes "load" empty; the engine's load history tells which were asked for.
class RecordedScenes final : public rf::SceneSource {
  public:
    bool loadInto(rf::Scene&, std::string_view) override { return true; }
    const std::vector<std::string>& sceneNames() const override { return names_; }

  private:
    std::vector<std::string> names_{"Game", "GameOver", "ToolkitArena"};
};

class CharacterTest : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    CharacterTest() {
        rf::setProjectTags({"Player", "Enemy", "AIPlayer", "Destroyable", "Noise", "Pickup",
                            "Usable", "EnvZone", "Canvas", "MainCamera", "Bullets"});
        registerToolkitTypes();
        rf::TypeRegistry::global().add<ReportRecorder>("ReportRecorder");
        engine.setSceneSource(&scenes);
        rf::clearLog();
    }
    ~CharacterTest() override { engine.scene().clearAll(); }

    // One frame with these input events applied at its start.
    void frame(std::initializer_list<rf::InputEvent> events) {
        for (const rf::InputEvent& e : events) {
            input.queue(e);
        }
        frame();
    }

    rf::Scene& scene() { return engine.scene(); }
    void frame() { engine.runFrame(kFrame); }

    // A character of player `player` under a recording parent, started.
    VexTopDownCharInventory& character(int health = 100, int player = 1,
                                       const std::function<void(rf::SceneObject&)>& setUp = {}) {
        rf::SceneObject& parent = scene().createObject("Setup");
        recorder = parent.addComponent<ReportRecorder>();
        rf::SceneObject& body = scene().createObject("Soldier", &parent);
        body.setTag("Player");
        body.addComponent<rf::Rigidbody>();
        body.addComponent<rf::CapsuleCollider>();
        auto* controller = body.addComponent<VexTopDownCharController>();
        controller->playerNmb = player;
        auto* inventory = body.addComponent<VexTopDownCharInventory>();
        inventory->Health = health;
        if (setUp) {
            setUp(body);
        }
        frame();
        return *inventory;
    }

    rf::BuiltEngine built_ = rf::buildEngine({
        .systems = {rf::EngineSystemKind::Input, rf::EngineSystemKind::Physics},
        .inputMap = std::string(ROTORFALL_ASSETS_DIR) + "/input/input_map.json",
    });
    rf::Engine& engine = built_.engine();
    rf::InputSystem& input = *built_.input();
    rf::PhysicsSystem& physics = *built_.physics();
    RecordedScenes scenes;
    ReportRecorder* recorder = nullptr;
};

}  // namespace toolkit::test
