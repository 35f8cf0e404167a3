// The shipped "Game" scene, its towers and the mission's and enemies' templates are written by
// tools/scenes/game.py, the toolkit's weapon templates and the "WeaponRange" scene by
// tools/scenes/weapons.py, the settings panel by tools/scenes/ui_panels.py, the level pieces and
// the "ToolkitProvingGround" scene by tools/scenes/pieces.py, the match levels and their templates
// by tools/scenes/modes_arenas.py, the shared toolkit settings, the second character and the
// "Title" and "Selection" scenes by tools/scenes/modes_front.py, the objective panels and the
// "ModesCampaign", "ModesCampaignCoop" and "ModesTowerDefense" scenes by
// tools/scenes/modes_levels.py: the committed files must be exactly what the generators write.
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

// Runs a generator into a scratch folder and compares every file it writes with the shipped one.
void expectShippedDataIsGenerated(const std::string& script, const std::string& flags) {
    const fs::path out =
        fs::path(ROTORFALL_BINARY_DIR) / "test-scratch" / "scene-generator" / script;
    fs::remove_all(out);
    fs::create_directories(out / "scenes");
    const fs::path generator =
        fs::path(ROTORFALL_ASSETS_DIR).parent_path() / "tools" / "scenes" / script;
    const std::string command =
        "python3 '" + generator.string() + "' '" + out.string() + "'" + flags;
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

TEST(SceneGenerator, TheCommittedGameDataIsWhatTheGeneratorWrites) {
    // The shipped data is made with every flag (see the generator's usage line).
    expectShippedDataIsGenerated("game.py", " --render --physics --nav --player-rigs --enemies");
}

TEST(SceneGenerator, TheCommittedSettingsPanelIsWhatTheGeneratorWrites) {
    expectShippedDataIsGenerated("ui_panels.py", "");
}

TEST(SceneGenerator, TheCommittedWeaponDataIsWhatTheGeneratorWrites) {
    expectShippedDataIsGenerated("weapons.py", "");
}

TEST(SceneGenerator, TheCommittedLevelPiecesAreWhatTheGeneratorWrites) {
    expectShippedDataIsGenerated("pieces.py", "");
}

TEST(SceneGenerator, TheCommittedMatchLevelsAreWhatTheGeneratorWrites) {
    expectShippedDataIsGenerated("modes_arenas.py", "");
}

TEST(SceneGenerator, TheCommittedFrontEndIsWhatTheGeneratorWrites) {
    expectShippedDataIsGenerated("modes_front.py", "");
}

TEST(SceneGenerator, TheCommittedModeLevelsAreWhatTheGeneratorWrites) {
    expectShippedDataIsGenerated("modes_levels.py", "");
}

}  // namespace
