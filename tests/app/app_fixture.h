// Runs the application in-process with a scratch data directory and reads back its dump.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/app.h"
#include "platform/core/json.h"

namespace rf::app {

// Every test gets its own scratch folder and default options, which it adjusts before calling
// run().
class AppRun : public ::testing::Test {
  protected:
    AppRun() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "." + info->name();
        // A parameterized test's name contains slashes, as in Shipped/ScreenLayout; turned into
        // underscores, they keep the name a single folder instead of nested ones.
        for (char& c : name) {
            c = c == '/' ? '_' : c;
        }
        scratch_ = std::filesystem::path(ROTORFALL_BINARY_DIR) / "test-scratch" / "app" / name;
        std::filesystem::remove_all(scratch_);
        std::filesystem::create_directories(scratch_);
        options.headless = true;
        options.dataDir = (scratch_ / "data").string();
        options.dumpFile = (scratch_ / "dump.json").string();
        options.logLevel = LogLevel::Error;
    }
    // Options and data directory carry over between calls, so a second run within a test starts
    // from what the first one saved.
    int run() { return runApplication(options); }
    nlohmann::json dump() const {
        std::ifstream in(options.dumpFile);
        return nlohmann::json::parse(in);
    }
    std::filesystem::path writeScript(const std::string& lines) const {
        const auto path = scratch_ / "input.jsonl";
        std::ofstream(path) << lines;
        return path;
    }
    // The pointer leads into `d`: keep the dump in a variable to use it beyond one expression.
    // Null when no object has the path.
    const nlohmann::json* objectAt(const nlohmann::json& d, const std::string& path) const {
        for (const auto& o : d["objects"]) {
            if (o["path"] == path) {
                return &o;
            }
        }
        return nullptr;
    }

    Options options;
    std::filesystem::path scratch_;
};

}  // namespace rf::app
