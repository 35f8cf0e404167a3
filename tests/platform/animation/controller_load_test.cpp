/*
 * Feeds JSON controller texts to the parser and checks both outcomes: a filled controller, or a
 * null one with errors giving the file, a JSON pointer to the fault and what was expected there.
 * document() supplies the valid base text, and most fault cases replace its transition or add keys
 * to its second state. The last test loads from disk instead, which also covers the log entry and
 * a file that is not there.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "platform/animation/animator_controller.h"
#include "platform/core/log.h"

namespace rf {
namespace {

// A small valid controller; the fault cases below each break one thing in it.
std::string document(const std::string& transition = R"({"from": "Idle", "to": "Reload",
      "conditions": [{"parameter": "Side", "test": "equals", "value": 2}]})",
                     const std::string& stateExtra = "") {
    // stateExtra is pasted straight after the "pose" value of "Reload", so a non-empty one must
    // begin with a comma. That state is the second in the list, hence the /layers/0/states/1
    // pointers in the fault cases. The transition text becomes the sole entry of its array, hence
    // /transitions/0.
    return R"({
  "parameters": [
    {"name": "Speed", "type": "float", "default": 0.5},
    {"name": "Side", "type": "int", "default": 3},
    {"name": "Aim", "type": "bool", "default": true},
    {"name": "Inspect", "type": "trigger"}
  ],
  "layers": [{
    "name": "Base",
    "default_state": "Reload",
    "states": [
      {"name": "Idle", "length": 2.0, "loop": true, "pose": "idle",
       "events": [{"time": 1.5, "operation": "FootStep", "int": 1},
                  {"time": 0.5, "operation": "FootStep", "int": 0}]},
      {"name": "Reload", "length": 4.0, "pose": "reload"
       )" + stateExtra +
           R"(
      }
    ],
    "transitions": [)" +
           transition + R"(]
  }]
})";
}

TEST(AnimatorControllerLoad, ReadsAValidDocument) {
    const AnimatorControllerLoad load = parseAnimatorController(document(), "gun.json");
    // The streamed front() is evaluated only when the assertion fails, which is when there is an
    // error to describe.
    ASSERT_TRUE(load.errors.empty()) << load.errors.front().describe();
    const AnimatorController& c = *load.controller;
    ASSERT_EQ(c.parameters.size(), 4u);
    EXPECT_EQ(c.parameters[0].defaultFloat, 0.5f);
    EXPECT_EQ(c.parameters[1].defaultInt, 3);
    EXPECT_TRUE(c.parameters[2].defaultBool);
    EXPECT_EQ(c.parameters[3].kind, AnimatorParameterKind::Trigger);

    const AnimatorLayer& layer = c.layers.at(0);
    // "Reload" is listed second, so a default state left at index 0 would not pass.
    EXPECT_EQ(layer.defaultState, c.findState(0, "Reload"));
    const AnimatorState& idle = layer.states[c.findState(0, "Idle")];
    EXPECT_EQ(idle.pose, PoseKind::Idle);
    // Event times are stored normalised and sorted; one operation name, resolved once.
    ASSERT_EQ(idle.events.size(), 2u);
    // The clip lasts 2 s, so 0.5 s is stored as 0.25 and 1.5 s as 0.75. The earlier event is
    // written second in the text, and its int argument 0 shows that the arguments move with the
    // times when sorted.
    EXPECT_FLOAT_EQ(idle.events[0].time, 0.25f);
    EXPECT_EQ(idle.events[0].intArgument, 0);
    EXPECT_FLOAT_EQ(idle.events[1].time, 0.75f);
    ASSERT_EQ(c.operationNames.size(), 1u);
    // Events hold an index into operationNames; both "FootStep" events share entry 0.
    EXPECT_EQ(idle.events[1].operation, 0u);
    // The transition is found under its source state, "Idle", although the text lists it on the
    // layer.
    ASSERT_EQ(idle.transitions.size(), 1u);
    // The text says just "equals"; the int kind of "Side" makes it IntEquals.
    EXPECT_EQ(idle.transitions[0].conditions.at(0).kind, ConditionKind::IntEquals);
}

// One faulty text with the error it must produce. The label also becomes part of the test name, so
// it has to be unique and made of letters and digits.
struct FaultCase {
    const char* label;
    std::string text;
    // Compared as a whole. It is empty when the text fails as a whole, as with broken JSON, and
    // there is no single value to point at.
    const char* pointer;
    // A fragment searched for in the error's expected text, so the rest of the wording can change
    // freely.
    const char* says;

    // Makes gtest print the label for a failing case; the text can run to 40000 brackets.
    friend void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.label; }
};

class AnimatorControllerFault : public ::testing::TestWithParam<FaultCase> {};

TEST_P(AnimatorControllerFault, IsRejectedWithItsPlace) {
    const FaultCase& c = GetParam();
    const AnimatorControllerLoad load = parseAnimatorController(c.text, "arms.json");
    EXPECT_EQ(load.controller, nullptr);
    ASSERT_FALSE(load.errors.empty());
    // The first error alone is compared, so a fault may lead to further errors without failing the
    // case.
    const AnimatorLoadError& e = load.errors.front();
    EXPECT_EQ(e.file, "arms.json");
    EXPECT_EQ(e.pointer, c.pointer) << e.describe();
    EXPECT_NE(e.expected.find(c.says), std::string::npos) << e.describe();
}

// The numeric cases sit just past different limits. 1e400 is beyond a double, so reading the text
// fails and the pointer is empty. 1e39 fits a double but not a float, whose maximum is about
// 3.4e38, so the error points at root_velocity. 3000000000 exceeds the 32-bit maximum of
// 2147483647. An event at 5 s lies outside the 4 s "Reload" clip, hence "[0, 4]". "UnknownPose"
// adds a second "pose" key to the state, and it is this later value, 'dance', that must be
// reported.
INSTANTIATE_TEST_SUITE_P(
    Faults, AnimatorControllerFault,
    ::testing::Values(
        FaultCase{"UnknownDestination",
                  document(R"({"from": "Idle", "to": "Nope", "exit_time": 1})"),
                  "/layers/0/transitions/0/to", "'Nope'"},
        FaultCase{"UnknownSource", document(R"({"from": "Gone", "to": "Idle", "exit_time": 1})"),
                  "/layers/0/transitions/0/from", "'Gone'"},
        FaultCase{"UnknownParameter", document(R"({"from": "Idle", "to": "Reload",
                      "conditions": [{"parameter": "Crouch", "test": "true"}]})"),
                  "/layers/0/transitions/0/conditions/0/parameter", "'Crouch'"},
        FaultCase{"TestOfAnotherKind", document(R"({"from": "Idle", "to": "Reload",
                      "conditions": [{"parameter": "Aim", "test": "greater", "value": 1}]})"),
                  "/layers/0/transitions/0/conditions/0/test", "bool parameter 'Aim'"},
        FaultCase{"FloatValueForAnInt", document(R"({"from": "Idle", "to": "Reload",
                      "conditions": [{"parameter": "Side", "test": "equals", "value": 1.5}]})"),
                  "/layers/0/transitions/0/conditions/0/value", "integer"},
        FaultCase{"NeitherExitTimeNorCondition", document(R"({"from": "Idle", "to": "Reload"})"),
                  "/layers/0/transitions/0", "exit_time"},
        FaultCase{"MisspeltKey", document(R"({"from": "Idle", "to": "Reload", "exit_tme": 1})"),
                  "/layers/0/transitions/0/exit_tme", "unknown key"},
        FaultCase{
            "WrongType",
            document(R"({"from": "Idle", "to": "Reload", "exit_time": 1})", R"(, "loop": "yes")"),
            "/layers/0/states/1/loop", "true or false"},
        FaultCase{
            "UnknownPose",
            document(R"({"from": "Idle", "to": "Reload", "exit_time": 1})", R"(, "pose": "dance")"),
            "/layers/0/states/1/pose", "'dance'"},
        FaultCase{"EventPastTheClip",
                  document(R"({"from": "Idle", "to": "Reload", "exit_time": 1})",
                           R"(, "events": [{"time": 5, "operation": "Done"}])"),
                  "/layers/0/states/1/events/0/time", "[0, 4]"},
        FaultCase{"NotJson", "{\"layers\": [", "", "valid JSON"},
        FaultCase{"BeyondDouble",
                  document(R"({"from": "Idle", "to": "Reload", "exit_time": 1e400})"), "",
                  "range of a double"},
        FaultCase{"NestedDeep",
                  "{\"layers\": " + std::string(20000, '[') + std::string(20000, ']') + "}", "",
                  "nested at most"},
        FaultCase{"IntBeyond32Bits", document(R"({"from": "Idle", "to": "Reload", "conditions": [
                      {"parameter": "Side", "test": "equals", "value": 3000000000}]})"),
                  "/layers/0/transitions/0/conditions/0/value", "32-bit integer"},
        FaultCase{"InfiniteRootVelocity",
                  document(R"({"from": "Idle", "to": "Reload", "exit_time": 1})",
                           R"(, "root_velocity": [1e39, 0, 0])"),
                  "/layers/0/states/1/root_velocity", "finite"},
        FaultCase{"ExitTimeBeyondFloat",
                  document(R"({"from": "Idle", "to": "Reload", "exit_time": 1e300})"),
                  "/layers/0/transitions/0/exit_time", "[0, 1e+06]"}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return info.param.label; });

TEST(AnimatorControllerLoad, NamesTheFileInEveryFaultAndLogsIt) {
    const std::string path = ::testing::TempDir() + "bad_controller.json";
    {
        // The inner scope closes the stream, so the text is on disk before it is loaded.
        std::ofstream out(path);
        out << document(R"({"from": "Idle", "to": "Nope", "exit_time": 1})");
    }
    // Drops entries from earlier work, so the ones checked below come from this load.
    clearLog();
    const AnimatorControllerLoad load = loadAnimatorController(path);
    // Removed before the assertions, so a failed one leaves no file behind. The second load below
    // also needs the path to be gone.
    std::remove(path.c_str());
    ASSERT_EQ(load.errors.size(), 1u);
    EXPECT_EQ(load.errors[0].file, path);
    // rfind with position 0 can match only at the start, so this is a prefix test: file, then
    // pointer, then the message.
    EXPECT_EQ(load.errors[0].describe().rfind(path + ": /layers/0/transitions/0/to: ", 0), 0u);
    ASSERT_FALSE(logEntries().empty());
    EXPECT_EQ(logEntries().back().level, LogLevel::Error);
    EXPECT_NE(logEntries().back().text.find(path), std::string::npos);

    const AnimatorControllerLoad missing = loadAnimatorController(path);
    ASSERT_EQ(missing.errors.size(), 1u);
    EXPECT_NE(missing.errors[0].expected.find("readable"), std::string::npos);
}

}  // namespace
}  // namespace rf
