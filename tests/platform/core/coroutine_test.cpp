/*
 * Checks how coroutines started on a component wait, resume and end as engine frames pass.
 * Sequencer supplies three sequences that append to its own marks list, so each test starts one,
 * drives frames by hand and compares the list. A sequence runs up to its first co_await inside
 * startCoroutine, and runFrame drives what comes after.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/coroutine_scheduler.h"
#include "platform/core/time.h"
#include "recorder.h"

namespace rf::test {
namespace {

using ::testing::ElementsAre;

class Sequencer : public Component {
  public:
    std::vector<std::string> marks;
    Task waitThenMark(float seconds) {
        marks.push_back("begin");
        co_await waitSeconds(seconds);
        // The frame count in the mark shows which frame resumed the wait.
        marks.push_back("after " + std::to_string(Time::frameCount()));
    }
    Task everyFrame() {
        for (;;) {
            marks.push_back("tick");
            co_await nextFrame();
        }
    }
    Task atEndOfFrame() {
        co_await endOfFrame();
        marks.push_back("end of frame");
    }
};

class Sequences : public EngineTest {
  protected:
    // The base fixture registers the shared test types first, and Sequencer has to be added before
    // make() creates one.
    Sequences() { TypeRegistry::global().add<Sequencer>("Sequencer"); }
    Sequencer& make() {
        SceneObject& o = scene().createObject("seq");
        return *o.addComponent<Sequencer>();
    }
};

// Frames of 0.1 s bring the clock to 0.1, 0.2 and 0.3, so a 0.25 s wait is first reached on frame
// 3.
TEST_F(Sequences, AWaitResumesOnTheFirstLaterFrameThatReachedItsTime) {
    Sequencer& s = make();
    s.startCoroutine(s.waitThenMark(0.25f));
    EXPECT_THAT(s.marks, ElementsAre("begin"));  // runs to its first wait at once
    for (int i = 0; i < 3; ++i) {
        engine.runFrame(0.1f);
    }
    EXPECT_THAT(s.marks, ElementsAre("begin", "after 3"));
}

TEST_F(Sequences, AWaitShorterThanAFrameResumesOnTheNextFrame) {
    Sequencer& s = make();
    engine.runFrame(0.1f);
    // Frame 1 has already run, so even this 0.02 s wait cannot finish before frame 2.
    s.startCoroutine(s.waitThenMark(0.02f));
    engine.runFrame(0.1f);
    EXPECT_THAT(s.marks, ElementsAre("begin", "after 2"));
}

TEST_F(Sequences, TimeScaleZeroStopsScaledWaits) {
    Sequencer& s = make();
    s.startCoroutine(s.waitThenMark(0.1f));
    Time::setTimeScale(0);
    for (int i = 0; i < 10; ++i) {
        engine.runFrame(0.1f);
    }
    EXPECT_EQ(s.marks.size(), 1u);
}

TEST_F(Sequences, EndWithTheirObjectDestroyedOrDeactivatedButNotWhenTheComponentIsDisabled) {
    Sequencer& s = make();
    const CoroutineHandle h = s.startCoroutine(s.everyFrame());
    engine.runFrame(0.01f);
    s.setEnabled(false);
    engine.runFrame(0.01f);
    // One tick came from starting and one from each of the two frames, the second with the
    // component disabled.
    EXPECT_EQ(s.marks.size(), 3u);
    EXPECT_TRUE(h.isRunning());
    s.object().setActive(false);
    EXPECT_FALSE(h.isRunning());
    s.object().setActive(true);  // reactivation does not restart it
    engine.runFrame(0.01f);
    EXPECT_EQ(s.marks.size(), 3u);

    Sequencer& other = make();
    const CoroutineHandle h2 = other.startCoroutine(other.everyFrame());
    scene().destroy(other.object());
    engine.runFrame(0.01f);
    EXPECT_FALSE(h2.isRunning());
    // Zero means neither the deactivated object's sequence nor the destroyed one's is still held.
    EXPECT_EQ(CoroutineScheduler::get().runningCount(), 0u);
}

TEST_F(Sequences, SeveralCopiesRunAtOnceAndOneCanBeStopped) {
    Sequencer& s = make();
    const CoroutineHandle a = s.startCoroutine(s.waitThenMark(0.05f));
    s.startCoroutine(s.waitThenMark(0.05f));
    s.stopCoroutine(a);
    engine.runFrame(0.1f);
    // Both copies reached their first wait before the stop, hence two begins but a single
    // resumption.
    EXPECT_THAT(s.marks, ElementsAre("begin", "begin", "after 1"));
}

TEST_F(Sequences, EndOfFrameWaitsResumeAfterTheFramesOtherWork) {
    Sequencer& s = make();
    s.startCoroutine(s.atEndOfFrame());
    EXPECT_TRUE(s.marks.empty());
    engine.runFrame(0.01f);
    EXPECT_THAT(s.marks, ElementsAre("end of frame"));
}

}  // namespace
}  // namespace rf::test
