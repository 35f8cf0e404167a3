// A running engine with the input, UI and render systems installed (no renderer: headless), and
// small builders for the objects the render tests put in their scenes.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/assembly/engine_builder.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/tags.h"
#include "platform/core/time.h"
#include "platform/input/input_system.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_registration.h"
#include "platform/render/render_system.h"
#include "platform/ui/ui_screen.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_types.h"

namespace rf::test {

// A fixed step keeps results independent of the machine's speed: runFrames(3) is 0.05 s of engine
// time.
inline constexpr float kFrameSeconds = 1.0f / 60.0f;

// The texture folder of the test render systems (created, empty of anything but what tests
// write into it).
inline std::string testTextureFolder() {
    const std::filesystem::path dir =
        std::filesystem::path(ROTORFALL_BINARY_DIR) / "test-scratch" / "render" / "textures";
    // An existing folder is not an error here, and nothing is deleted, so a file one test writes
    // is still there for the next.
    std::filesystem::create_directories(dir);
    return dir.string();
}

inline int logLinesAbout(std::string_view needle, LogLevel level = LogLevel::Warning) {
    int count = 0;
    for (const LogEntry& entry : logEntries()) {
        // The level must be equal, not at least as severe: a count of warnings leaves errors out.
        count += entry.level == level && entry.text.find(needle) != std::string::npos;
    }
    return count;
}

class RenderSceneTest : public ::testing::Test {
  protected:
    // The members below are built before this body runs, so clearLog() also drops what building
    // the engine logged, and a test counts its lines from zero.
    explicit RenderSceneTest(bool installRender = true) {
        registerRenderTypes();
        registerUiTypes();
        setProjectTags({"MainCamera", "Player"});
        setUiScreenSize(640, 360);
        Time::setTimeScale(1);
        clearLog();
        if (installRender) {
        }
    }
    // Screen size and time scale are global and outlive the fixture, so they are put back for
    // later tests in the same process.
    ~RenderSceneTest() override {
        setUiScreenSize(1280, 720);
        Time::setTimeScale(1);
    }

    Scene& scene() { return engine.scene(); }
    void runFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine.runFrame(kFrameSeconds);
        }
    }
    // Each call writes into the one `frame` member, so a reference kept from an earlier call shows
    // the new contents.
    const FrameDescription& describe() {
        render.describeFrame(frame);
        return frame;
    }

    // A camera at `position` looking at `target`.
    Camera& camera(std::string_view name, Vec3 position, Vec3 target, bool mainCamera = true) {
        SceneObject& o = scene().createObject(std::string(name));
        if (mainCamera) {
            o.setTag("MainCamera");
        }
        o.transform().setPosition(position);
        // `target` must differ from `position`, or there is no direction to look along.
        o.transform().setRotation(Quat::lookRotation(target - position));
        return *o.addComponent<Camera>();
    }
    MeshRenderer& cube(std::string_view name, Vec3 position, Color color,
                       Vec3 scale = Vec3::one()) {
        SceneObject& o = scene().createObject(std::string(name));
        o.transform().setPosition(position);
        o.transform().setLocalScale(scale);
        MeshRenderer& r = *o.addComponent<MeshRenderer>();
        r.color = color;
        return r;
    }
    // The default shines down and towards +z, so with a camera on the -z side both the tops and
    // the visible fronts of cubes are lit.
    Light& sun(Vec3 direction = {0.3f, -1, 0.6f}) {
        SceneObject& o = scene().createObject("Sun");
        o.transform().setRotation(Quat::lookRotation(direction));
        Light& light = *o.addComponent<Light>();
        light.type = LightType::Directional;
        return light;
    }

    // Must stay ahead of the references below: members are initialised in order, and those are
    // taken from it. A system dereferenced there has to be in this list.
    BuiltEngine built_ = buildEngine({
        .systems = {EngineSystemKind::Input, EngineSystemKind::Ui, EngineSystemKind::Render},
        .textures = testTextureFolder(),
    });
    InputSystem& input = *built_.input();
    UiSystem& ui = *built_.ui();
    RenderSystem& render = *built_.render();
    Engine& engine = built_.engine();
    FrameDescription frame;
};

}  // namespace rf::test
