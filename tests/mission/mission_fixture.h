// A running engine for the mission's tests: a preference store in a fresh folder, the animation
// system (which runs the tweens), a scene source that records the scenes asked for and builds
// them empty, the project's tags, and builders for towers and a mission run.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "mission/game_manager.h"
#include "mission/mission_types.h"
#include "platform/animation/animation_system.h"
#include "platform/animation/animator.h"
#include "platform/assembly/engine_builder.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/tags.h"
#include "platform/prefs/preferences.h"
#include "platform/ui/ui_text.h"
#include "platform/ui/ui_types.h"

namespace mission::test {

inline std::filesystem::path scratchFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name) {
        c = c == '/' ? '_' : c;
    }
    const auto dir =
        std::filesystem::path(ROTORFALL_BINARY_DIR) / "test-scratch" / "mission" / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// Scenes "load" empty; the engine's load history tells which were asked for.
class EmptyScenes final : public rf::SceneSource {
  public:
    bool loadInto(rf::Scene&, std::string_view) override { return true; }
    const std::vector<std::string>& sceneNames() const override { return names_; }

  private:
    std::vector<std::string> names_{"Game", "GameWin", "GameOver", "Menu", "Shop"};
};

class MissionTest : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    MissionTest() {
        rf::setProjectTags({"Player", "Enemy", "MainCamera", "Target"});
        rf::registerUiTypes();
        registerMissionTypes();
        engine.setSceneSource(&scenes);
        rf::clearLog();
    }
    ~MissionTest() override {
        engine.scene().clearAll();
        engine.removeSystem(animation);
    }

    // A tower template with `floors` direct children, 2.5 apart; `enemies` of them carry an
    // "Enemy"-tagged object each.
    rf::SceneObject& towerTemplate(const std::string& name, int floors, int enemies = 0) {
        rf::SceneObject& tower = engine.templates().createObject(name);
        for (int i = 0; i < floors; ++i) {
            rf::SceneObject& floor =
                engine.templates().createObject("Floor " + std::to_string(i + 1), &tower);
            floor.transform().setLocalPosition({0, 2.5f * static_cast<float>(i), 0});
            if (i < enemies) {
                engine.templates().createObject("Enemy", &floor).setTag("Enemy");
            }
        }
        return tower;
    }

    rf::UiText& text(const std::string& name) {
        return *engine.scene().createObject(name).addComponent<rf::UiText>();
    }

    // A mission run with its texts, helicopter, `rigs` inactive rigs and the towers; started
    // by the next frame.
    GameManager& missionRun(const std::vector<rf::SceneObject*>& towers, int rigs = 2) {
        helicopter = &engine.scene().createObject("Helicopter");
        for (int i = 0; i < rigs; ++i) {
            rf::SceneObject& rig =
                engine.scene().createObject("Rig " + std::to_string(i), helicopter);
            rig.setActive(false);
            rigObjects.push_back(&rig);
        }
        rf::SceneObject& o = engine.scene().createObject("GameManager");
        GameManager& run = *o.addComponent<GameManager>();
        run.Health = &text("Health");
        run.level = &text("Level");
        run.CoinText = &text("Coins");
        run.DamageVFX = &damageEffect(engine.scene().createObject("DamageVFX"));
        run.Helicopter = helicopter;
        for (rf::SceneObject* rig : rigObjects) {
            run.players.push_back(rig);
        }
        for (rf::SceneObject* tower : towers) {
            run.Level.push_back(tower);
        }
        return run;
    }

    // The damage effect's animator on `o` (made inactive and active again, so the animator
    // starts with its controller).
    rf::Animator& damageEffect(rf::SceneObject& o) {
        o.setActive(false);
        rf::Animator& animator = *o.addComponent<rf::Animator>();
        animator.controller = rf::AnimatorControllerRef("damage_vfx");
        o.setActive(true);
        return animator;
    }

    void runSeconds(float seconds) {
        const int frames = static_cast<int>(seconds / kFrame + 0.5f);
        for (int i = 0; i < frames; ++i) {
            engine.runFrame(kFrame);
        }
    }

    const std::vector<std::string>& loads() { return engine.loadHistory(); }

    static std::vector<std::string> warnings() {
        std::vector<std::string> out;
        for (const rf::LogEntry& e : rf::logEntries()) {
            if (e.level >= rf::LogLevel::Warning) {
                out.push_back(e.text);
            }
        }
        return out;
    }

    rf::PreferenceStore prefs{scratchFolder()};
    rf::BuiltEngine built_ = rf::buildEngine({
        .systems = {rf::EngineSystemKind::Animation},
        .assets = ROTORFALL_ASSETS_DIR,
        .prefs = &prefs,
    });
    rf::Engine& engine = built_.engine();
    rf::AnimationSystem& animation = *built_.animation();
    EmptyScenes scenes;
    rf::SceneObject* helicopter = nullptr;
    std::vector<rf::SceneObject*> rigObjects;
};

}  // namespace mission::test
