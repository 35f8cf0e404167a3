// The shipped "Game" scene, its towers and the mission's and enemies' templates are written by
// tools/scenes/game.py: the committed files must be exactly what the generator writes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(SceneGenerator, TheCommittedGameDataIsWhatTheGeneratorWrites) {
    const fs::path out = fs::path(ROTORFALL_BINARY_DIR) / "test-scratch" / "scene-generator";
    fs::remove_all(out);
    fs::create_directories(out / "scenes");
    const fs::path generator =
        fs::path(ROTORFALL_ASSETS_DIR).parent_path() / "tools" / "scenes" / "game.py";
    // The shipped data is made with every flag (see the generator's usage line).
    const std::string command = "python3 '" + generator.string() + "' '" + out.string() +
                                "' --render --physics --nav --player-rigs --enemies";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    int compared = 0;
    for (const auto& entry : fs::recursive_directory_iterator(out)) {
        if (!entry.is_regular_file()) {
            continue;
        }
        const fs::path relative = fs::relative(entry.path(), out);
        const fs::path shipped = fs::path(ROTORFALL_ASSETS_DIR) / relative;
        ASSERT_TRUE(fs::exists(shipped)) << relative << " is generated but not committed";
        EXPECT_EQ(contents(entry.path()), contents(shipped))
            << relative << " differs from the generator's output: run " << command;
        ++compared;
    }
    EXPECT_GT(compared, 0);
}

}  // namespace
