// A running engine for the title menu and the character selection: the shipped input map, the
// UI's pointer dispatch on a 1280x720 screen, the framework's types, the shared settings as
// templates, and a scene list whose scenes load empty (the load history tells what was asked).
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "enemies/enemies_types.h"
#include "modes/modes_types.h"
#include "modes/player_settings.h"
#include "platform/assembly/engine_builder.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/tags.h"
#include "platform/input/input_system.h"
#include "platform/ui/ui_screen.h"
#include "platform/ui/ui_system.h"
#include "toolkit/toolkit_types.h"

namespace modes::test {

// Drives an engine built with the input and UI systems, so that a test can press keys or pad
// buttons and then ask which scene was requested. Events enter through frame(), which queues them
// and runs one frame of 1/60 s. ListedScenes accepts any scene name and puts nothing in the scene,
// so a load shows only in the engine's history. The shared settings are components of template
// objects, and tests change them directly.
class ListedScenes final : public rf::SceneSource {
  public:
    bool loadInto(rf::Scene&, std::string_view) override { return true; }
    const std::vector<std::string>& sceneNames() const override { return names_; }

  private:
    // The order counts: "Menu" is second, and that is what the test of the start button expects to
    // be loaded.
    std::vector<std::string> names_{"Startup",  "Menu", "Title", "Selection", "Arena",
                                    "Campaign", "Coop", "Waves", "Towers",    "Arena2"};
};

class FrontEndTest : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    FrontEndTest() {
        rf::setProjectTags({"Player", "Canvas", "MainCamera", "Noise", "Pickup", "Bullets"});
        registerToolkitTypes();
        registerEnemyTypes();
        registerModesTypes();
        rf::setUiScreenSize(1280, 720);
        engine.setSceneSource(&scenes);
        settings =
            engine.templates().createObject("PlayerSettings").addComponent<VexPlayerSettings>();
        levels = engine.templates().createObject("LevelSettings").addComponent<VexLevelSettings>();
        // Cleared last, so logCount doesn't count what the set-up itself logged.
        rf::clearLog();
    }
    ~FrontEndTest() override {
        // The scene goes first, because its components may point at the settings held by the
        // templates.
        engine.scene().clearAll();
        engine.templates().clearAll();
    }

    rf::Scene& scene() { return engine.scene(); }
    void frame(std::initializer_list<rf::InputEvent> events = {}) {
        // All the events are queued before the frame runs, so they arrive in the same frame.
        for (const rf::InputEvent& e : events) {
            input.queue(e);
        }
        engine.runFrame(kFrame);
    }
    // A press and, a frame later, the release of a key.
    void tap(const char* key) {
        // Press and release need a frame each, so one tap moves the engine on by two frames.
        frame({rf::InputEvent::keyDown(key)});
        frame({rf::InputEvent::keyUp(key)});
    }
    // `pad` is the id given to gamepadConnected. Which player it plays depends on the slot it
    // took.
    void padTap(int pad, const char* button) {
        frame({rf::InputEvent::gamepadButtonDown(pad, button)});
        frame({rf::InputEvent::gamepadButtonUp(pad, button)});
    }
    std::string lastLoad() const {
        const auto& loads = engine.loadHistory();
        return loads.empty() ? std::string() : loads.back();
    }
    static int logCount(rf::LogLevel level, const std::string& needle) {
        int n = 0;
        for (const rf::LogEntry& e : rf::logEntries()) {
            // Adds 1 for each entry of that level that contains the text. An empty text matches
            // every entry of the level.
            n += e.level == level && e.text.find(needle) != std::string::npos;
        }
        return n;
    }

    // Has to stand before the references below, since members are initialised in the order they
    // are declared and these three bind to parts of it.
    rf::BuiltEngine built_ = rf::buildEngine({
        .systems = {rf::EngineSystemKind::Input, rf::EngineSystemKind::Ui},
        .inputMap = std::string(ROTORFALL_ASSETS_DIR) + "/input/input_map.json",
    });
    rf::InputSystem& input = *built_.input();
    rf::UiSystem& ui = *built_.ui();
    rf::Engine& engine = built_.engine();
    ListedScenes scenes;
    VexPlayerSettings* settings = nullptr;
    VexLevelSettings* levels = nullptr;
};

}  // namespace modes::test
