// The whole game, headless, for frame benchmarks of shipped scenes: the systems the game runs
// without rendering (physics, animation, navigation, input, UI), every game type, the project
// settings and a fresh scratch preference store.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "app/register_types.h"
#include "platform/assembly/engine_builder.h"
#include "platform/core/engine.h"
#include "platform/data/scene_library.h"
#include "platform/input/input_system.h"
#include "platform/prefs/preferences.h"

namespace rf::bench {

class HeadlessGame {
  public:
    // `scratch` names the preference store's directory under the system's temporary directory.
    explicit HeadlessGame(const std::string& scratch)
        : data_(freshDirectory(scratch)),
          prefs_(data_),
          built_(buildEngine({
              .systems = {EngineSystemKind::Physics, EngineSystemKind::Animation,
                          EngineSystemKind::Navigation, EngineSystemKind::Input,
                          EngineSystemKind::Ui},
              .assets = ROTORFALL_ASSETS_DIR,
              .inputMap = std::string(ROTORFALL_ASSETS_DIR) + "/input/input_map.json",
              .prefs = &prefs_,
          })),
          library_(ROTORFALL_ASSETS_DIR, built_.engine()) {
        app::registerAllTypes();
        library_.loadProjectSettings(report_);
        engine().setSceneSource(&library_);
    }
    ~HeadlessGame() { engine().scene().clearAll(); }
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    Engine& engine() { return built_.engine(); }
    InputSystem& input() { return *built_.input(); }
    SceneLibrary& library() { return library_; }
    DataReport& report() { return report_; }

    // Loads `scene` and plugs in `pads` virtual gamepads, seen from the next frame on.
    bool load(std::string_view scene, int pads) {
        if (!engine().loadNow(scene)) {
            return false;
        }
        for (int pad = 0; pad < pads; ++pad) {
            input().queue(InputEvent::gamepadConnected(pad));
        }
        return true;
    }
    void runFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine().runFrame(1.0f / 60);
        }
    }

  private:
    static std::filesystem::path freshDirectory(const std::string& name) {
        const std::filesystem::path dir = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        return dir;
    }

    std::filesystem::path data_;
    PreferenceStore prefs_;
    BuiltEngine built_;
    SceneLibrary library_;
    DataReport report_;
};

}  // namespace rf::bench
