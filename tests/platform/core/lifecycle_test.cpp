/*
 * Pins down the order and timing of component hooks and the life of scene objects. Recorder
 * components write each hook to the shared journal, and the tests clear it, run frames and compare
 * the exact sequence. Creation and enabling happen as soon as an object is active in its
 * hierarchy, starting waits for the next frame, and ordinary destruction waits for the end of one.
 * Other tests cover cloning from templates, faults inside a hook and the number of physics steps
 * per frame.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "param_name.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "recorder.h"

namespace rf::test {
namespace {

using ::testing::ElementsAre;

class Lifecycle : public EngineTest {};

// Short enough that the first frames run no physics step.
constexpr float kNoStep = 0.005f;

TEST_F(Lifecycle, CreationWaitsForActivationAndStartRunsOnceBeforeTheFirstFrame) {
    SceneObject& parent = scene().createObject("parent");
    parent.setActive(false);
    SceneObject& child = scene().createObject("child", &parent);
    Recorder& r = addRecorder(child, "c");
    // The child is active itself, but its inactive parent holds back even the creation hook.
    EXPECT_TRUE(journal().empty());

    parent.setActive(true);
    EXPECT_THAT(journal(), ElementsAre("c.create", "c.enable"));
    journal().clear();
    engine.runFrame(kNoStep);
    EXPECT_THAT(journal(), ElementsAre("c.start", "c.frame", "c.late"));

    journal().clear();
    child.setActive(false);
    child.setActive(true);
    engine.runFrame(kNoStep);
    // Reactivation neither creates again nor starts again.
    EXPECT_THAT(journal(), ElementsAre("c.disable", "c.enable", "c.frame", "c.late"));
    // No message was sent, so the hooks must have left the counter alone.
    EXPECT_EQ(r.hits, 0);
}

TEST_F(Lifecycle, DestructionIsDeferredToTheEndOfTheFrameAndReferencesThenReadEmpty) {
    SceneObject& o = scene().createObject("doomed");
    o.setTag("Enemy");
    Recorder& r = addRecorder(o, "d");
    const ObjectRef ref = o.ref();
    const Ref<Recorder> compRef(&r);
    // This frame uses up the start hook, which keeps it out of the journal compared below.
    engine.runFrame(kNoStep);

    scene().destroy(o);
    scene().destroy(o);  // a second request in the same frame is harmless
    // Until the frame ends, references, tag counts and searches still see the object.
    EXPECT_TRUE(ref);
    EXPECT_EQ(scene().countWithTag("Enemy"), 1u);
    EXPECT_EQ(scene().find("doomed"), &o);
    journal().clear();
    engine.runFrame(kNoStep);
    // The doomed object still gets its whole frame. Disable and destroy appear once each, although
    // destruction was requested twice.
    EXPECT_THAT(journal(), ElementsAre("d.frame", "d.late", "d.disable", "d.destroy"));
    EXPECT_FALSE(ref);
    EXPECT_FALSE(compRef);
    EXPECT_EQ(ref, nullptr);
    EXPECT_EQ(scene().countWithTag("Enemy"), 0u);
    // Following an emptied reference throws instead of reaching freed memory, and the engine can
    // catch that around a callback.
    EXPECT_THROW(ref->name(), SceneDataFault);
}

TEST_F(Lifecycle, DelayedDestructionCountsScaledTime) {
    SceneObject& o = scene().createObject("later");
    const ObjectRef ref = o.ref();
    scene().destroy(o, 0.5f);
    Time::setTimeScale(0.5f);
    // Each 0.1 s frame counts as 0.05 s at half speed, so nine frames give 0.45 s and the tenth
    // reaches the 0.5 s delay.
    for (int i = 0; i < 9; ++i) {
        engine.runFrame(0.1f);
    }
    EXPECT_TRUE(ref);  // 0.45 s of scaled time
    engine.runFrame(0.1f);
    EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, SearchesSkipInactiveObjectsButSeeObjectsAwaitingDestruction) {
    SceneObject& a = scene().createObject("a");
    SceneObject& b = scene().createObject("b");
    SceneObject& c = scene().createObject("c");
    for (SceneObject* o : {&a, &b, &c}) {
        o->setTag("Enemy");
    }
    b.setActive(false);
    scene().destroy(c);
    std::vector<SceneObject*> found;
    scene().findWithTag("Enemy", found);
    // The inactive b is left out, while c, whose destruction is only pending, is still found.
    EXPECT_THAT(found, ElementsAre(&a, &c));
    EXPECT_EQ(scene().find("b"), nullptr);
    // findRoot, unlike find, also returns inactive objects.
    EXPECT_EQ(scene().findRoot("b"), &b);
}

TEST_F(Lifecycle, ACloneKeepsItsNameAndItsInternalReferencesPointIntoTheClone) {
    SceneObject& outside = scene().createObject("outside");
    SceneObject& tmplRoot = engine.templates().createObject("Turret");
    SceneObject& barrel = engine.templates().createObject("Barrel", &tmplRoot);
    Recorder& rootRec = addRecorder(tmplRoot, "t");
    Recorder& barrelRec = addRecorder(barrel, "b");
    // The template holds two references into itself and one to a live object outside. Cloning must
    // redirect the first two to the clone's own parts and leave the third as it is.
    rootRec.other = barrel.ref();
    rootRec.peer = Ref<Recorder>(&barrelRec);
    barrelRec.other = outside.ref();
    barrel.transform().setLocalPosition({0, 1, 0});
    EXPECT_TRUE(journal().empty());  // templates never run

    SceneObject& clone = scene().instantiate(tmplRoot, {5, 0, 0}, Quat::euler(0, 90, 0));
    EXPECT_EQ(clone.name(), "Turret");
    SceneObject* cloneBarrel = clone.findChild("Barrel");
    ASSERT_NE(cloneBarrel, nullptr);
    auto* cr = clone.getComponent<Recorder>();
    EXPECT_EQ(cr->other, cloneBarrel->ref());
    EXPECT_EQ(cr->peer.get(), cloneBarrel->getComponent<Recorder>());
    EXPECT_EQ(cloneBarrel->getComponent<Recorder>()->other, outside.ref());
    // The barrel's local offset (0, 1, 0) lies on the axis of the 90 degree yaw, so the turn does
    // not move it and the clone's position simply adds up to (5, 1, 0).
    EXPECT_NEAR(cloneBarrel->transform().position().x, 5, 1e-4);
    EXPECT_NEAR(cloneBarrel->transform().position().y, 1, 1e-4);
    // The placement is set before creation runs, and creation runs inside the clone call.
    EXPECT_THAT(journal(), ElementsAre("t.create", "t.enable", "b.create", "b.enable"));
}

// The clone takes over the inactive state, so its creation hook waits for the first activation,
// just as for an object made directly.
TEST_F(Lifecycle, ACloneOfAnInactiveTemplateIsInactiveAndUncreated) {
    SceneObject& tmpl = engine.templates().createObject("Sleeper");
    tmpl.setActive(false);
    addRecorder(tmpl, "s");
    SceneObject& clone = scene().instantiate(tmpl);
    EXPECT_FALSE(clone.activeInHierarchy());
    EXPECT_TRUE(journal().empty());
    clone.setActive(true);
    EXPECT_THAT(journal(), ElementsAre("s.create", "s.enable"));
}

class SelfDestroyer : public Component {
  public:
    // The object is gone when this call returns, so nothing that touches the component may follow
    // it.
    void onCreate() override { object().scene().destroyImmediate(object()); }
};

TEST_F(Lifecycle, AnObjectCanDestroyItselfAtOnceInItsOwnCreation) {
    TypeRegistry::global().add<SelfDestroyer>("SelfDestroyer");
    SceneObject& o = scene().createObject("dup");
    const ObjectRef ref = o.ref();
    // Creation runs inside addComponent, so the object has died by the time it returns. The
    // pointer it returns is ignored, and the checks go through ref and a search.
    o.addComponent<SelfDestroyer>();
    EXPECT_FALSE(ref);
    EXPECT_EQ(scene().find("dup"), nullptr);
    engine.runFrame(0.01f);
    EXPECT_FALSE(ref);
}

class Faulty : public Component {
  public:
    ObjectRef missing;
    int reached = 0;
    void onFrame() override {
        // The reference is never assigned, so following it throws and the increment below is
        // skipped.
        missing->setName("never");
        ++reached;
    }
};

TEST_F(Lifecycle, AnEmptyReferenceEndsOnlyTheCallbackThatUsedIt) {
    TypeRegistry::global().add<Faulty>("Faulty");
    SceneObject& o = scene().createObject("o");
    auto* f = o.addComponent<Faulty>();
    addRecorder(o, "after");
    journal().clear();
    engine.runFrame(0.01f);
    EXPECT_EQ(f->reached, 0);
    // The recorder on the same object still gets all its hooks, so the fault ended one callback
    // and not the frame.
    EXPECT_THAT(journal(), ElementsAre("after.start", "after.frame", "after.late"));
    ASSERT_FALSE(logEntries().empty());
    // The log entry must name both the component type and the hook that failed.
    EXPECT_NE(logEntries().back().text.find("Faulty.onFrame"), std::string::npos);
}

struct StepCase {
    float frameDt;
    std::vector<int> stepsPerFrame;
    friend void PrintTo(const StepCase& c, std::ostream* os) { *os << c.frameDt << " s frames"; }
};

class FixedStep : public EngineTest, public ::testing::WithParamInterface<StepCase> {};

// Time left over from one frame carries into the next. The counts fit a step of 0.02 s: a 0.05 s
// frame gives 2 steps and leaves 0.01 s, so the next has 0.06 s and gives 3. A frame of 1 s gives
// 16 steps and not 50, because the catch-up after a long frame is capped.
TEST_P(FixedStep, RunsZeroOneOrSeveralTimesPerFrame) {
    SceneObject& o = scene().createObject("o");
    addRecorder(o, "r");
    // A frame of zero length runs the start hook without adding time, so the counts begin with
    // nothing carried over.
    engine.runFrame(0);  // start
    std::vector<int> steps;
    for (size_t i = 0; i < GetParam().stepsPerFrame.size(); ++i) {
        journal().clear();
        engine.runFrame(GetParam().frameDt);
        steps.push_back(static_cast<int>(std::count(journal().begin(), journal().end(), "r.step")));
    }
    EXPECT_EQ(steps, GetParam().stepsPerFrame);
}

INSTANTIATE_TEST_SUITE_P(Table, FixedStep,
                         ::testing::Values(StepCase{0.01f, {0, 1, 0, 1}},
                                           StepCase{0.05f, {2, 3, 2, 3}}, StepCase{1.0f, {16, 16}}),
                         rf::test::PrintedParamName());

}  // namespace
}  // namespace rf::test
