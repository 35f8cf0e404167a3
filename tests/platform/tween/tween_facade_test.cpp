// The Tween functions on real scene objects, advanced by the AnimationSystem in the frame loop.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "param_name.h"
#include "platform/animation/animation_system.h"
#include "platform/assembly/engine_builder.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/tween/tween.h"

namespace rf {
namespace {

using ::testing::IsEmpty;

constexpr float kFrame = 1.0f / 60.0f;

class TweenFacade : public ::testing::Test {
  protected:
    TweenFacade() { clearLog(); }
    ~TweenFacade() override { engine_.removeSystem(system_); }

    static std::vector<std::string> problems() {
        std::vector<std::string> out;
        for (const LogEntry& e : logEntries()) {
            if (e.level >= LogLevel::Warning) {
                out.push_back(e.text);
            }
        }
        return out;
    }

    BuiltEngine built_ =
        buildEngine({.systems = {EngineSystemKind::Animation}, .assets = ROTORFALL_ASSETS_DIR});
    Engine& engine_ = built_.engine();
    AnimationSystem& system_ = *built_.animation();
};

struct WindowCase {
    float windowSeconds;  // how long the same step is asked for, every frame
    int steps;            // steps that happen

    friend void PrintTo(const WindowCase& c, std::ostream* os) {
        *os << c.windowSeconds << " s window";
    }
};

class StepWindow : public TweenFacade, public ::testing::WithParamInterface<WindowCase> {};

// A sinking helicopter: every frame of a window asks to move down 2.5 along its own up axis
// after 0.1 s over 1 s. Requests made while the first step waits or runs are dropped.
TEST_P(StepWindow, AsksEveryFrameAndGetsOneStepAtATime) {
    const WindowCase& c = GetParam();
    SceneObject& heli = engine_.scene().createObject("Helicopter");
    heli.transform().setEulerAngles({0, 0, 30});  // rolled: its own up is not the world's
    const Vec3 down = heli.transform().up() * -2.5f;

    int accepted = 0;
    const int windowFrames = static_cast<int>(c.windowSeconds / kFrame);
    for (int frame = 0; frame < windowFrames + 180; ++frame) {
        if (frame < windowFrames &&
            Tween::moveBy(heli, {0, -2.5f, 0}, 1, 0.1f, Ease::InOutExpo, Space::Self)) {
            ++accepted;
        }
        engine_.runFrame(kFrame);
    }
    EXPECT_EQ(accepted, c.steps);
    EXPECT_EQ(system_.tweens().activeCount(), 0);
    const Vec3 at = heli.transform().position();
    EXPECT_NEAR(at.x, down.x * c.steps, 1e-4f);
    EXPECT_NEAR(at.y, down.y * c.steps, 1e-4f);
    EXPECT_NEAR(at.z, 0.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Windows, StepWindow,
                         ::testing::Values(WindowCase{0.28f, 1}, WindowCase{1.0f, 1},
                                           WindowCase{2.0f, 2}),
                         rf::test::PrintedParamName());

TEST_F(TweenFacade, DifferentMovesOfOneObjectComposeAndADestroyedTargetEndsQuietly) {
    SceneObject& crate = engine_.scene().createObject("Crate");
    EXPECT_TRUE(Tween::moveBy(crate, {1, 0, 0}, 0.5f, 0, Ease::Linear));
    EXPECT_TRUE(Tween::moveBy(crate, {0, 2, 0}, 0.5f, 0, Ease::Linear));
    EXPECT_FALSE(Tween::moveBy(crate, {0, 2, 0}, 0.5f, 0, Ease::Linear));
    for (int i = 0; i < 40; ++i) {
        engine_.runFrame(kFrame);
    }
    const Vec3 at = crate.transform().position();
    EXPECT_NEAR(at.x, 1.0f, 1e-4f);
    EXPECT_NEAR(at.y, 2.0f, 1e-4f);

    EXPECT_TRUE(Tween::moveBy(crate, {0, 0, 5}, 1, 0.2f));
    engine_.runFrame(kFrame);
    destroy(crate);
    for (int i = 0; i < 10; ++i) {
        engine_.runFrame(kFrame);
    }
    EXPECT_EQ(system_.tweens().activeCount(), 0);
    EXPECT_THAT(problems(), IsEmpty());
}

TEST_F(TweenFacade, WithoutInstalledTweensAMoveIsRefused) {
    engine_.removeSystem(system_);
    SceneObject& crate = engine_.scene().createObject("Crate");
    EXPECT_FALSE(Tween::moveBy(crate, {1, 0, 0}));
    engine_.runFrame(kFrame);
    EXPECT_EQ(crate.transform().position(), Vec3{});
}

}  // namespace
}  // namespace rf
