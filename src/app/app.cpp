#include "app/app.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "app/harness.h"
#include "app/input_script.h"
#include "app/register_types.h"
#include "app/state_dump.h"
#include "platform/assembly/engine_builder.h"
#include "platform/audio/audio_system.h"
#include "platform/browser/frame_loop.h"
#include "platform/browser/page_hooks.h"
#include "platform/core/engine.h"
#include "platform/core/json_reader.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/data/scene_library.h"
#include "platform/input/input.h"
#include "platform/jobs/job_system.h"
#include "platform/physics/collision_matrix.h"
#include "platform/physics/physics.h"
#include "platform/prefs/data_directory.h"
#include "platform/prefs/preferences.h"
#include "platform/render/game_window.h"
#include "platform/render/render_system.h"
#include "platform/render/window.h"
#include "platform/services/local_services.h"
#include "platform/services/service_settings.h"
#include "platform/ui/harness_events.h"
#include "platform/ui/ui_screen.h"
#include "platform/ui/ui_system.h"
#include "player/auto_player.h"

namespace rf::app {
namespace {

// Where the game data lives: $ROTORFALL_ASSETS, else the folder beside the executable's
// source tree that the build recorded.
std::filesystem::path assetsDirectory() {
    if (const char* env = std::getenv("ROTORFALL_ASSETS"); env && *env) {
        return env;
    }
#ifdef ROTORFALL_WEB_ASSETS
    return ROTORFALL_WEB_ASSETS;  // where the page's data package puts them
#else
    return ROTORFALL_ASSETS_DIR;
#endif
}

// The synthesised sounds: $ROTORFALL_SOUNDS, else where the build wrote them.
std::filesystem::path soundsDirectory() {
    if (const char* env = std::getenv("ROTORFALL_SOUNDS"); env && *env) {
        return env;
    }
#ifdef ROTORFALL_WEB_SOUNDS
    return ROTORFALL_WEB_SOUNDS;
#else
    return ROTORFALL_SOUNDS_DIR;
#endif
}

// True when the user asked for off-screen drawing (SDL_VIDEODRIVER=offscreen), e.g. for
// screenshots on a machine with no display.
bool offscreenAsked() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return driver && std::string_view(driver) == "offscreen";
}

// Reads the layer pairs that never touch from the project settings into the physics world.
bool applyCollisionMatrix(DataReport& report) {
    const std::filesystem::path file = assetsDirectory() / "project.json";
    JsonReader reader(file.string(), report);
    const auto project = reader.parseFile(file);
    if (!project) {
        return false;
    }
    LayerCollisionMatrix matrix;
    if (!readCollisionMatrix(reader.root(*project)["collisionMatrix"], matrix)) {
        return false;
    }
    Physics::setCollisionMatrix(matrix);
    return true;
}

void saveScreenshot(GameWindow& window, const std::string& path) {
    if (path.empty()) {
        return;
    }
    if (const std::string error = window.screenshot(path); !error.empty()) {
        logError("screenshot: " + error);
    } else {
        logInfo("screenshot saved to " + path);
    }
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

// After the last frame: the final screenshot, the save, the dump. Returns the exit code.
int finishRun(const Options& options, Engine& engine, PreferenceStore& prefs, UiSystem* ui,
              RenderSystem* render, GameWindow& window) {
    const bool windowed = !options.headless;
    if (windowed && !options.screenshot.empty() && !options.shotFrame) {
        // The last frame: drawn once more from the final state, then saved.
        render->render();
        saveScreenshot(window, options.screenshot);
    }
    prefs.flush();
    // A player sees the fallback scene; a scripted run must not pass with broken data.
    int code = options.headless && engine.sceneLoadFailed() ? kExitBadData : kExitOk;
    if (!options.dumpFile.empty() &&
        !writeStateDump(options.dumpFile, makeStateDump(engine, &prefs, ui))) {
        code = kExitBadCommandLine;
    }
    // Components go while the systems they talk to still exist.
    engine.scene().clearAll();
    return code;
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
    for (const auto& [key, value] : options.setPrefs) {
        prefs.setInt(key, value);
    }
    prefs.flush();

    // The engine's own batches (rays, paths, character moves) spread over a few threads; the
    // results are the same with any count, so the count is only about speed. The browser build
    // has none: threads there need a page served with cross-origin isolation.
#ifdef __EMSCRIPTEN__
    JobSystem jobs(0);
#else
    JobSystem jobs(std::clamp(static_cast<int>(std::thread::hardware_concurrency()) - 1, 0, 3));
#endif
    // The outside services (links, share, consent, ads, rating) as local stand-ins; a headless
    // run only logs the links it would open.
    DataReport serviceReport;
    ServiceSettings serviceSettings;
    const bool servicesRead =
        loadServiceSettings(assetsDirectory() / "settings", serviceSettings, serviceReport);
    // The built-in player drives the real touch controls through the input system.
    std::optional<player::AutoPlayer> autoplay;
    if (options.autoplay) {
        autoplay.emplace();
    }
    setUiScreenSize(options.width, options.height);
    BuiltEngine built = buildEngine({
        .assets = assetsDirectory(),
        .textures = assetsDirectory() / "textures",
        .sounds = soundsDirectory(),
        .audio = {.backend = options.headless ? AudioBackend::Silent : AudioBackend::Device},
        .inputMap = assetsDirectory() / "input" / "input_map.json",
        // The player's own bindings, beside the save, override the shipped ones.
        .bindings = dataDir,
        .prefs = &prefs,
        .jobs = &jobs,
        .outsideServices = servicesRead ? &serviceSettings : nullptr,
        .links = options.headless ? LinkMode::LogOnly : LinkMode::Desktop,
    });
    Engine& engine = built.engine();
    registerAllTypes();
    if (autoplay) {
        built.join(*autoplay);
    }
    GameWindow window;
    if (!options.headless) {
        std::string error = window.open(options.width, options.height, options.fullscreen, true);
        if (error.empty() && !offscreenAsked() &&
            std::string_view(window.window()->videoDriver()) == "offscreen") {
            // SDL falls back to drawing off screen when there is no display: nobody would see it.
            error = "no display is available";
        }
        if (!error.empty()) {
            std::fprintf(stderr,
                         "rotorfall: cannot open a window: %s\n"
                         "  (run with --headless to play without a display)\n",
                         error.c_str());
            return kExitNoDisplay;
        }
    } else if (!options.screenshot.empty()) {
        logWarning(
            "--screenshot needs a window: with no display, run with SDL_VIDEODRIVER=offscreen "
            "instead of --headless");
    }
    SceneLibrary library(assetsDirectory(), engine);
    engine.setSceneSource(&library);
    engine.setOnSceneChange([&prefs] { prefs.flush(); });

    DataReport report;
    if (!library.loadProjectSettings(report) || !applyCollisionMatrix(report)) {
        report.log();
        return kExitBadData;
    }
    if (built.failed()) {
        return kExitBadData;
    }
    if (!servicesRead) {
        serviceReport.log();
        return kExitBadData;
    }
    const std::string first = options.scene.empty() ? library.sceneNames().front() : options.scene;
    InputScript script;
    if (!options.inputScript.empty() && !script.load(options.inputScript, report)) {
        report.log();
        return kExitBadData;
    }
    // The first scene must be sound: a fault in it ends the run with the data exit code.
    if (!engine.loadNow(first)) {
        engine.scene().clearAll();
        return kExitBadData;
    }

    const bool windowed = !options.headless;
    const std::optional<float> fixedDt =
        options.headless ? std::optional<float>(options.dt.value_or(1.0f / 60.0f)) : options.dt;
    auto lastClock = std::chrono::steady_clock::now();
    Harness harness(engine);
    harness.setDeviceSink([](const ScriptEvent& e) { return applyHarnessEvent(e.data); });
    // In a browser the page reads the dump and sends script lines (applied next frame).
    setPageDumpSource([&] {
        return makeStateDump(engine, &prefs, built.ui())
            .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    });
    InputScript pageEvents;
    setPageEventSink([&](const std::string& lines) {
        DataReport pageReport;
        const bool ok = pageEvents.loadText(lines, "page event", pageReport);
        pageReport.log();
        return ok;
    });
    std::vector<ScriptEvent> due;
    int64_t framesRun = 0;
    // One frame; false when the run is over.
    const auto step = [&]() -> bool {
        if (reachedEnd(options, framesRun) || engine.quitRequested()) {
            return false;
        }
        if (windowed) {
            const WindowReport report = window.pollEvents();
            if (report.quit) {
                return false;
            }
            if (report.focusLost) {
                prefs.flush();
            }
        }
        const auto now = std::chrono::steady_clock::now();
        // A windowed frame lasts as long as it really took, within reason (a stall or a
        // debugger pause must not become one huge step).
        const float dt = fixedDt.value_or(
            std::clamp(std::chrono::duration<float>(now - lastClock).count(), 0.0f, 0.1f));
        lastClock = now;
        due.clear();
        script.takeDue(Time::timeAsDouble() + dt * Time::timeScale(), Time::frameCount() + 1, due);
        pageEvents.takeDue(std::numeric_limits<double>::max(), std::numeric_limits<int64_t>::max(),
                           due);
        bool running = true;
        for (const ScriptEvent& e : due) {
            running = harness.apply(e) && running;
        }
        if (!running) {
            return false;
        }
        engine.runFrame(dt);
        ++framesRun;
        if (windowed) {
            if (options.shotFrame && *options.shotFrame == framesRun) {
                saveScreenshot(window, options.screenshot);
            }
            window.present();
            // Alt+Enter switches between a window and full screen, as desktop games do.
            if ((Input::getKey("Left Alt") || Input::getKey("Right Alt")) &&
                Input::getKeyDown("Return")) {
                window.window()->setFullscreen(!window.window()->isFullscreen());
            }
        }
        // A headless run with no end given stops after ten seconds of frames; a player's window
        // stays until it is closed.
        return !(options.headless && !options.frames && !options.seconds &&
                 options.inputScript.empty() && framesRun >= 600);
    };
    const auto finish = [&]() -> int {
        return finishRun(options, engine, prefs, built.ui(), built.render(), window);
    };
    return runFrameLoop(step, finish);
}

}  // namespace rf::app
