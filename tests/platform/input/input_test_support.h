// Small helpers shared by the input tests.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string_view>

#include "platform/core/log.h"
#include "platform/input/input_map.h"
#include "platform/input/input_state.h"

namespace rf::test {

inline InputMap mapFromJson(std::string_view json) {
    InputMap map;
    EXPECT_EQ(parseInputMap(json, "test.json", map), 0);
    return map;
}

// One frame: begin it and apply its events in order.
inline void frame(InputState& state, std::initializer_list<InputEvent> events, float dt = 0.1f) {
    state.beginFrame(dt);
    for (const InputEvent& e : events) {
        state.apply(e);
    }
}

inline int logLinesMentioning(LogLevel level, std::string_view text) {
    int count = 0;
    for (const LogEntry& e : logEntries()) {
        count += e.level == level && e.text.find(text) != std::string::npos ? 1 : 0;
    }
    return count;
}

// Starts every test with an empty log, so tests can count the lines they cause.
class InputTest : public ::testing::Test {
  protected:
    void SetUp() override { clearLog(); }
};

}  // namespace rf::test
