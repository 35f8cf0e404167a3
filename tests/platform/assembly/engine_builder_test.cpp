// The engine builder: the systems asked for and no others, the services and the player's
// bindings handed to the engine, a map that cannot be read reported, and a teardown in which
// components still reach their systems.
#include "platform/assembly/engine_builder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/animation/animation_system.h"
#include "platform/audio/audio_system.h"
#include "platform/core/type_registry.h"
#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/input/user_bindings.h"
#include "platform/jobs/job_system.h"
#include "platform/navigation/navigation_system.h"
#include "platform/physics/physics_system.h"
#include "platform/prefs/preferences.h"
#include "platform/render/render_system.h"
#include "platform/ui/ui_system.h"

namespace rf {
namespace {

// Each test builds an engine from a set of options, then questions the result both through its own
// accessors and through the engine inside it. Tests that need files take a folder from scratch,
// which is named after the running test so that tests do not share one, and is emptied first so
// that files from an earlier run cannot affect the result. Objects that the engine only points to
// are declared before it and so outlive it. The teardown test closes a scope to destroy the
// engine, and looks at the result afterwards.
std::filesystem::path scratch() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const auto dir = std::filesystem::path(ROTORFALL_BINARY_DIR) / "test-scratch" / "assembly" /
                     (std::string(info->test_suite_name()) + "." + info->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// Whether the built engine has the system of type T exactly when the set names it, and finds
// the one the builder made.
template <typename T>
void expectSystem(BuiltEngine& built, T* made, bool wanted, const char* name) {
    EXPECT_EQ(made != nullptr, wanted) << name;
    // For a system that was not asked for, both sides must be null, so this also catches one the
    // engine has but the builder does not show.
    EXPECT_EQ(built.engine().system<T>(), made) << name;
}

TEST(EngineBuilder, MakesTheChosenSystemsAndNoOthers) {
    using enum EngineSystemKind;
    for (const EngineSystemSet set :
         {EngineSystemSet::all(), EngineSystemSet{}, EngineSystemSet{Physics},
          EngineSystemSet{Physics, Navigation}, EngineSystemSet{Input, Ui},
          EngineSystemSet{Animation, Render, Audio}}) {
        // Built inside the loop, so each engine is gone before the next one is made.
        BuiltEngine built = buildEngine({.systems = set, .assets = ROTORFALL_ASSETS_DIR});
        expectSystem(built, built.input(), set.contains(Input), "input");
        expectSystem(built, built.ui(), set.contains(Ui), "ui");
        expectSystem(built, built.physics(), set.contains(Physics), "physics");
        expectSystem(built, built.animation(), set.contains(Animation), "animation");
        expectSystem(built, built.navigation(), set.contains(Navigation), "navigation");
        expectSystem(built, built.render(), set.contains(Render), "render");
        expectSystem(built, built.audio(), set.contains(Audio), "audio");
        EXPECT_FALSE(built.failed());
    }
}

TEST(EngineBuilder, HandsTheServicesAndThePlayersBindingsToTheEngine) {
    const auto dir = scratch();
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before buildEngine reads the folder.
    std::ofstream(dir / UserBindings::kFileName)
        << R"({"version": 1, "inputs": [{"name": "Jump", "bindings": [{"key": "J"}]}]})";
    // The engine hands out the addresses of these two objects, so they are declared before it and
    // destroyed after it.
    PreferenceStore prefs(dir);
    JobSystem jobs;
    InputMap shipped;
    ASSERT_EQ(parseInputMap(
                  R"({"version": 1, "inputs": [{"name": "Jump", "bindings": [{"key": "Space"}]}]})",
                  "shipped", shipped),
              0);
    BuiltEngine built = buildEngine({
        .systems = {EngineSystemKind::Input},
        .inputMapData = shipped,
        .bindings = dir,
        .prefs = &prefs,
        .jobs = &jobs,
    });
    Engine& engine = built.engine();
    EXPECT_EQ(engine.provided<PreferenceStore>(), &prefs);
    EXPECT_EQ(engine.provided<JobSystem>(), &jobs);
    ASSERT_NE(built.bindings(), nullptr);
    EXPECT_EQ(engine.provided<UserBindings>(), built.bindings());

    // Queued before the frame that is to take it in; the button is read once that frame has run.
    built.input()->queue(InputEvent::keyDown("J"));
    engine.runFrame(1.0f / 60);
    EXPECT_TRUE(Input::getButton("Jump")) << "the player's key replaces the shipped one";
    // J is let go in the same batch. If it were still held, Jump would stay down and the check on
    // Space would prove nothing.
    built.input()->queue(InputEvent::keyUp("J"));
    built.input()->queue(InputEvent::keyDown("Space"));
    engine.runFrame(1.0f / 60);
    EXPECT_FALSE(Input::getButton("Jump"));
}

TEST(EngineBuilder, AnInputMapThatCannotBeReadIsReported) {
    // The folder has just been made empty, so the named file cannot exist.
    BuiltEngine built =
        buildEngine({.systems = {EngineSystemKind::Input}, .inputMap = scratch() / "missing.json"});
    EXPECT_TRUE(built.failed());
    EXPECT_NE(built.input(), nullptr) << "the engine still runs, on an empty map";
}

// Notes at its destruction whether the physics system was still there.
class SystemWitness : public Component {
  public:
    // Static, because the component is gone by the time the test reads the count.
    static inline int seenWithPhysics = 0;
    // The comparison adds 1 when the physics system can still be reached and 0 when it cannot.
    void onDestroy() override { seenWithPhysics += physicsSystem() != nullptr; }
};

// Counts the frames it ran in.
class FrameProbe final : public EngineSystem {
  public:
    int frames = 0;
    // Asks for a single phase, so run is called once a frame and the count equals the number of
    // frames.
    FramePhases phases() const override { return {FramePhase::EndOfFrame}; }
    void run(FramePhase, float) override { ++frames; }
};

TEST(EngineBuilder, ComponentsLeaveWhileTheirSystemsStillExist) {
    TypeRegistry::global().add<SystemWitness>("TestSystemWitness");
    // A static keeps its value when the tests are repeated in one process, so the count starts
    // afresh here.
    SystemWitness::seenWithPhysics = 0;
    {
        BuiltEngine built = buildEngine({.systems = {EngineSystemKind::Physics}});
        built.engine().scene().createObject("Witness").addComponent<SystemWitness>();
    }
    // Zero would mean either that onDestroy was not called or that physics had already gone, so
    // one number checks both.
    EXPECT_EQ(SystemWitness::seenWithPhysics, 1);
}

TEST(EngineBuilder, ASystemTheCallerOwnsJoinsTheFrame) {
    // Declared before the engine it joins, so that it outlives it; the engine returns this very
    // object, not a copy.
    FrameProbe probe;
    BuiltEngine built = buildEngine({.systems = {}});
    built.join(probe);
    EXPECT_EQ(built.engine().system<FrameProbe>(), &probe);
    built.engine().runFrame(1.0f / 60);
    EXPECT_EQ(probe.frames, 1);
}

}  // namespace
}  // namespace rf
