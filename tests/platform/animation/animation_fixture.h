// A real engine with an installed AnimationSystem whose assets folder the test writes, plus a
// component that records the animation events and passes it receives.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/animation/animation_registration.h"
#include "platform/animation/animation_system.h"
#include "platform/animation/animator.h"
#include "platform/assembly/engine_builder.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/type_registry.h"

namespace rf::test {

// Answers the event operations the test controllers use, and writes down what it heard.
class EventRecorder : public Component {
  public:
    std::vector<std::string> heard;

    void FootStep(std::string_view side) { heard.push_back("FootStep(" + std::string(side) + ")"); }
    void CanJump(int value) { heard.push_back("CanJump(" + std::to_string(value) + ")"); }
    void SetPitch(float value) { heard.push_back("SetPitch(" + std::to_string(value) + ")"); }
    void SetCanAttack(bool value) {
        heard.push_back(std::string("SetCanAttack(") + (value ? "true" : "false") + ")");
    }
    void MeleeEvent() { heard.push_back("MeleeEvent"); }

    static void describe(TypeBuilder<EventRecorder>& t) {
        t.op("FootStep", &EventRecorder::FootStep).op("CanJump", &EventRecorder::CanJump);
        t.op("SetPitch", &EventRecorder::SetPitch).op("SetCanAttack", &EventRecorder::SetCanAttack);
        t.op("MeleeEvent", &EventRecorder::MeleeEvent);
    }
};

class AnimationTest : public ::testing::Test {
  protected:
    // Controllers come from the test's own scratch folder, or from `assets` when given.
    explicit AnimationTest(const std::filesystem::path& assets = {})
        : dir_(assets.empty() ? scratchFolder() : assets),
          built_(buildEngine({.systems = {EngineSystemKind::Animation}, .assets = dir_})) {
        registerAnimationTypes();
        TypeRegistry::global().add<EventRecorder>("EventRecorder");
        if (assets.empty()) {
            std::filesystem::remove_all(dir_);
            std::filesystem::create_directories(dir_ / "animation");
        }
        clearLog();
    }
    ~AnimationTest() override {
        engine_.removeSystem(system_);
        Time::setTimeScale(1);
    }

    static std::filesystem::path scratchFolder() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "." + info->name();
        for (char& c : name) {
            c = c == '/' ? '_' : c;
        }
        return std::filesystem::path(ROTORFALL_BINARY_DIR) / "test-scratch" / "animation" / name;
    }

    void writeController(const std::string& name, const std::string& text) {
        std::ofstream(dir_ / "animation" / (name + ".json")) << text;
    }

    Scene& scene() { return engine_.scene(); }

    // An active object whose Animator runs the named controller: the fields are set before the
    // component is created, as scene data does.
    Animator& animatedObject(const std::string& controller, const std::string& name = "Rig") {
        SceneObject& o = scene().createObject(name);
        o.setActive(false);
        Animator* a = o.addComponent<Animator>();
        a->controller = AnimatorControllerRef(controller);
        o.setActive(true);
        return *a;
    }

    void runFrames(int frames, float dt) {
        for (int i = 0; i < frames; ++i) {
            engine_.runFrame(dt);
        }
    }

    // Errors and warnings logged since the fixture began.
    static std::vector<std::string> problems() {
        std::vector<std::string> out;
        for (const LogEntry& e : logEntries()) {
            if (e.level >= LogLevel::Warning) {
                out.push_back(e.text);
            }
        }
        return out;
    }

    std::filesystem::path dir_;
    BuiltEngine built_;
    Engine& engine_ = built_.engine();
    AnimationSystem& system_ = *built_.animation();
};

}  // namespace rf::test
