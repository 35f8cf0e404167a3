/*
 * Checks how a message given by name finds its handlers on an object and on its ancestors.
 * Recorder and Listener register handlers in their type descriptions and write to the journal when
 * called, so the journal shows who answered and in what order. sendMessage returns the number of
 * handlers reached, and problems show up in the log.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "recorder.h"

namespace rf::test {
namespace {

using ::testing::ElementsAre;

class Messages : public EngineTest {};

TEST_F(Messages, ReachEveryComponentThatAnswersInComponentOrderDisabledOnesToo) {
    SceneObject& o = scene().createObject("o");
    addRecorder(o, "a");
    o.addComponent<Listener>();
    addRecorder(o, "b").setEnabled(false);
    journal().clear();
    EXPECT_EQ(sendMessage(o, "Ping"), 3);
    EXPECT_THAT(journal(), ElementsAre("a.Ping", "listener.Ping", "b.Ping"));

    journal().clear();
    sendMessage(o, "Hit", MessageArg(4));
    // Listener has no handler for Hit and is passed over without a complaint.
    EXPECT_THAT(journal(), ElementsAre("a.Hit(4)", "b.Hit(4)"));
}

// The child named below must stay silent, although it has the same handler.
TEST_F(Messages, UpwardsGoFromTheObjectThroughEveryAncestorAndNeverToChildren) {
    SceneObject& root = scene().createObject("root");
    SceneObject& mid = scene().createObject("mid", &root);
    SceneObject& leaf = scene().createObject("leaf", &mid);
    SceneObject& below = scene().createObject("below", &leaf);
    addRecorder(root, "root");
    addRecorder(mid, "mid");
    addRecorder(leaf, "leaf");
    addRecorder(below, "below");
    journal().clear();
    sendMessageUpwards(leaf, "Hit", MessageArg(1));
    EXPECT_THAT(journal(), ElementsAre("leaf.Hit(1)", "mid.Hit(1)", "root.Hit(1)"));
}

TEST_F(Messages, TheTwoReceiverOptions) {
    SceneObject& o = scene().createObject("silent");
    clearLog();
    // By default a message nobody answers is no error; RequireReceiver changes the logging and
    // still returns 0.
    EXPECT_EQ(sendMessage(o, "Nobody"), 0);
    EXPECT_TRUE(logEntries().empty());
    EXPECT_EQ(sendMessage(o, "Nobody", {}, SendOptions::RequireReceiver), 0);
    ASSERT_EQ(logEntries().size(), 1u);
    EXPECT_EQ(logEntries()[0].level, LogLevel::Error);
    EXPECT_NE(logEntries()[0].text.find("\"Nobody\""), std::string::npos);
}

// An inactive object is skipped altogether, whereas a disabled component on an active object still
// answers.
TEST_F(Messages, InactiveObjectsReceiveNothing) {
    SceneObject& o = scene().createObject("o");
    addRecorder(o, "a");
    o.setActive(false);
    journal().clear();
    EXPECT_EQ(sendMessage(o, "Ping"), 0);
    EXPECT_TRUE(journal().empty());
}

TEST_F(Messages, TheMostDerivedHandlerRunsOnce) {
    SceneObject& o = scene().createObject("o");
    o.addComponent<LoudListener>();
    journal().clear();
    sendMessage(o, "Ping");
    // LoudListener inherits the registration of Ping and overrides the method, so the call must
    // reach the override without running the base handler too.
    EXPECT_THAT(journal(), ElementsAre("loud.Ping"));
    EXPECT_NE(o.getComponent<Listener>(), nullptr);
}

TEST_F(Messages, AWrongArgumentKindIsReportedAndSkipsThatHandler) {
    SceneObject& o = scene().createObject("o");
    Recorder& r = addRecorder(o, "a");
    clearLog();
    // Hit takes an int, so a vector cannot be passed on: the handler is skipped and one log entry
    // is written.
    sendMessage(o, "Hit", MessageArg(Vec3{1, 2, 3}));
    EXPECT_EQ(r.hits, 0);
    EXPECT_EQ(logEntries().size(), 1u);
}

}  // namespace
}  // namespace rf::test
