#include "app/app.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/harness.h"
#include "app/input_script.h"
#include "app/register_types.h"
#include "app/state_dump.h"
#include "platform/animation/animation_system.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/data/scene_library.h"
#include "platform/input/input_system.h"
#include "platform/prefs/data_directory.h"
#include "platform/prefs/preferences.h"
#include "platform/ui/harness_events.h"
#include "platform/ui/ui_screen.h"
#include "platform/ui/ui_system.h"

namespace rf::app {
namespace {

// Where the game data lives: $ROTORFALL_ASSETS, else the folder beside the executable's
// source tree that the build recorded.
std::filesystem::path assetsDirectory() {
    if (const char* env = std::getenv("ROTORFALL_ASSETS"); env && *env) {
        return env;
    }
    return ROTORFALL_ASSETS_DIR;
}

// The synthesised sounds: $ROTORFALL_SOUNDS, else where the build wrote them.
std::filesystem::path soundsDirectory() {
    if (const char* env = std::getenv("ROTORFALL_SOUNDS"); env && *env) {
        return env;
    }
    return ROTORFALL_SOUNDS_DIR;
}

// The engine's systems live on runApplication's stack: take them out of reach before it returns.
void uninstallAll() {
    installInputSystem(nullptr);
    installUiSystem(nullptr);
    installAudioSystem(nullptr);
    installAnimationSystem(nullptr);
    installPreferences(nullptr);
}

bool reachedEnd(const Options& o, int64_t framesRun) {
    if (o.frames) {
        return framesRun >= *o.frames;
    }
    if (o.seconds) {
        return Time::timeAsDouble() + 1e-9 >= *o.seconds;
    }
    return false;
}

}  // namespace

int runApplication(const Options& options) {
    setLogPrintLevel(options.logLevel);
    if (options.seed) {
        random::seed(*options.seed);
    }

    const std::filesystem::path dataDir =
        resolveDataDirectory(dataDirectorySourcesFromEnvironment(options.dataDir));
    if (dataDir.empty()) {
        std::fprintf(stderr, "rotorfall: no usable data directory (see --data-dir)\n");
        return kExitBadCommandLine;
    }
    PreferenceStore prefs(dataDir);
    installPreferences(&prefs);
    for (const auto& [key, value] : options.setPrefs) {
        prefs.setInt(key, value);
    }
    prefs.flush();

    Engine engine;
    registerAllTypes();
    AudioSystem audio({.backend = options.headless ? AudioBackend::Silent : AudioBackend::Device},
                      soundsDirectory());
    engine.addSystem(audio);
    installAudioSystem(&audio);
    AnimationSystem animation(assetsDirectory());
    engine.addSystem(animation);
    installAnimationSystem(&animation);
    InputSystem input;
    UiSystem ui;
    engine.addSystem(input);
    engine.addSystem(ui);
    installInputSystem(&input);
    installUiSystem(&ui);
    input.setPointerDispatcher(&ui);
    setUiScreenSize(options.width, options.height);
    SceneLibrary library(assetsDirectory(), engine);
    engine.setSceneSource(&library);
    engine.setOnSceneChange([&prefs] { prefs.flush(); });

    DataReport report;
    if (!library.loadProjectSettings(report)) {
        report.log();
        uninstallAll();
        return kExitBadData;
    }
    if (!input.loadMap((assetsDirectory() / "input" / "input_map.json").string())) {
        uninstallAll();
        return kExitBadData;
    }
    const std::string first = options.scene.empty() ? library.sceneNames().front() : options.scene;
    InputScript script;
    if (!options.inputScript.empty() && !script.load(options.inputScript, report)) {
        report.log();
        uninstallAll();
        return kExitBadData;
    }
    // The first scene must be sound: a fault in it ends the run with the data exit code.
    if (!engine.loadNow(first)) {
        uninstallAll();
        return kExitBadData;
    }

    if (!options.headless) {
        logInfo("no display support in this build yet: running headless");
    }
    const float dt = options.dt.value_or(1.0f / 60.0f);
    Harness harness(engine);
    harness.setDeviceSink([](const ScriptEvent& e) { return applyHarnessEvent(e.data); });
    std::vector<ScriptEvent> due;
    int64_t framesRun = 0;
    bool running = true;
    while (running && !reachedEnd(options, framesRun) && !engine.quitRequested()) {
        due.clear();
        script.takeDue(Time::timeAsDouble() + dt * Time::timeScale(), Time::frameCount() + 1, due);
        for (const ScriptEvent& e : due) {
            running = harness.apply(e) && running;
        }
        if (!running) {
            break;
        }
        engine.runFrame(dt);
        ++framesRun;
        if (!options.frames && !options.seconds && options.inputScript.empty() &&
            framesRun >= 600) {
            // A headless run with no end given stops after ten seconds of frames.
            break;
        }
    }

    prefs.flush();
    int code = kExitOk;
    if (!options.dumpFile.empty() &&
        !writeStateDump(options.dumpFile, makeStateDump(engine, &prefs))) {
        code = kExitBadCommandLine;
    }
    // Components go while the systems they talk to still exist.
    engine.scene().clearAll();
    uninstallAll();
    return code;
}

}  // namespace rf::app
