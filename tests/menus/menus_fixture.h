// A running engine for the menu, shop and start-up tests: a fresh preference store in a scratch
// folder, the input and UI systems, the menus' component types, and scenes built by functions.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "menus/menus_types.h"
#include "platform/assembly/engine_builder.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/input_system.h"
#include "platform/prefs/preference_store.h"
#include "platform/prefs/preferences.h"
#include "platform/ui/ui_screen.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_text.h"

namespace menus::test {

inline constexpr float kFrame = 1.0f / 60.0f;

// An empty folder named after the running test, under the build's scratch folder.
inline std::filesystem::path scratchFolder(const std::string& area) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name) {
        c = c == '/' ? '_' : c;
    }
    const auto dir = std::filesystem::path(ROTORFALL_BINARY_DIR) / "test-scratch" / area / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// Scenes made by functions, in the order they were added (that order is the scene list).
class BuiltScenes : public rf::SceneSource {
  public:
    using Builder = std::function<void(rf::Scene&)>;
    void add(const std::string& name, Builder build) {
        names_.push_back(name);
        builders_[name] = std::move(build);
    }
    bool loadInto(rf::Scene& scene, std::string_view name) override {
        const auto it = builders_.find(std::string(name));
        if (it == builders_.end()) {
            return false;
        }
        const auto index = std::find(names_.begin(), names_.end(), it->first) - names_.begin();
        scene.setIdentity(it->first, static_cast<int>(index));
        it->second(scene);
        return true;
    }
    const std::vector<std::string>& sceneNames() const override { return names_; }

  private:
    std::vector<std::string> names_;
    std::map<std::string, Builder> builders_;
};

class MenusTest : public ::testing::Test {
  protected:
    MenusTest() : folder_(scratchFolder("menus")), prefs(folder_) {
        rf::clearLog();
        registerMenuTypes();
        rf::setUiScreenSize(1280, 720);
        engine.setSceneSource(&scenes);
        // Every named scene exists, empty unless a test builds it.
        for (const char* name : {"Startup", "Menu", "Game", "GameWin", "GameOver", "Shop"}) {
            scenes.add(name, [](rf::Scene&) {});
        }
    }
    ~MenusTest() override { engine.scene().clearAll(); }

    rf::Scene& scene() { return engine.scene(); }
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.runFrame(kFrame);
        }
    }
    // Replaces a named scene's builder and loads it at once.
    void loadScene(const std::string& name, BuiltScenes::Builder build) {
        scenes.add(name, std::move(build));
        ASSERT_TRUE(engine.loadNow(name));
    }
    std::string lastLoad() const {
        const auto& loads = engine.loadHistory();
        return loads.empty() ? std::string() : loads.back();
    }
    static rf::UiText& text(rf::Scene& s, const std::string& name) {
        return *s.createObject(name).addComponent<rf::UiText>();
    }
    static int logCount(rf::LogLevel level, const std::string& needle) {
        int n = 0;
        for (const rf::LogEntry& e : rf::logEntries()) {
            n += e.level == level && e.text.find(needle) != std::string::npos;
        }
        return n;
    }

    std::filesystem::path folder_;
    rf::PreferenceStore prefs;
    rf::BuiltEngine built_ = rf::buildEngine({
        .systems = {rf::EngineSystemKind::Input, rf::EngineSystemKind::Ui},
        .prefs = &prefs,
    });
    rf::InputSystem& input = *built_.input();
    rf::UiSystem& ui = *built_.ui();
    rf::Engine& engine = built_.engine();
    BuiltScenes scenes;
};

}  // namespace menus::test
