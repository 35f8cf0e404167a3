/*
 * Checks the command line parser from both sides: one long valid line must land in the right
 * fields of Options, and a table of bad lines must each be refused with a message. Both tests go
 * through one helper that builds the argument array, and each starts from fresh Options.
 */
#include "app/command_line.h"
#include "param_name.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

namespace rf::app {
namespace {

bool parse(std::vector<const char*> args, Options& o, std::string& error) {
    // The parser expects an argv as main receives it, so the program's name takes slot 0. `args`
    // is a copy, which leaves the test parameter untouched.
    args.insert(args.begin(), "rotorfall");
    return parseCommandLine(static_cast<int>(args.size()), args.data(), o, error);
}

TEST(CommandLine, ReadsEveryOption) {
    Options o;
    std::string error;
    ASSERT_TRUE(parse(
        {"--scene",  "Game",   "--headless", "--dt",        "0.02",       "--seconds", "4",
         "--seed",   "7",      "--data-dir", "D",           "--set-pref", "Level=3",   "--set-pref",
         "COINS=-5", "--size", "640x360",    "--log-level", "warning",    "--autoplay"},
        o, error))
        << error;
    EXPECT_EQ(o.scene, "Game");
    EXPECT_TRUE(o.headless && o.autoplay);
    EXPECT_FLOAT_EQ(*o.dt, 0.02f);
    EXPECT_DOUBLE_EQ(*o.seconds, 4);
    EXPECT_EQ(*o.seed, 7u);
    // A repeated --set-pref adds up in order: Level=3 is entry 0 and COINS=-5 entry 1, its sign
    // kept.
    EXPECT_EQ(o.setPrefs.size(), 2u);
    EXPECT_EQ(o.setPrefs[1].second, -5);
    EXPECT_EQ(o.width, 640);
    EXPECT_EQ(o.logLevel, LogLevel::Warning);
}

class BadCommandLine : public ::testing::TestWithParam<std::vector<const char*>> {};

TEST_P(BadCommandLine, IsRefusedWithAMessage) {
    Options o;
    std::string error;
    EXPECT_FALSE(parse(GetParam(), o, error));
    EXPECT_FALSE(error.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadCommandLine,
    ::testing::Values(std::vector<const char*>{"--frames"}, std::vector<const char*>{"--dt", "0"},
                      std::vector<const char*>{"--dt", "abc"},
                      std::vector<const char*>{"--set-pref", "Level"},
                      std::vector<const char*>{"--set-pref", "Level=99999999999"},
                      std::vector<const char*>{"--size", "10x10"},
                      std::vector<const char*>{"--frames", "5", "--seconds", "1"},
                      std::vector<const char*>{"--log-level", "loud"},
                      std::vector<const char*>{"--bogus"}),
    rf::test::PrintedParamName());

}  // namespace
}  // namespace rf::app
