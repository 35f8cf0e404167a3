/*
 * Checks how resolveDataDirectory picks, creates and reports the data folder when it is given a
 * command-line value, an XDG data home and a home folder, in that order. A table of cases fixes
 * which input wins, and separate tests cover permission bits, relative input and failure. The
 * tests work below a scratch folder that is made anew at their start, so expected paths are built
 * at run time. The failure test counts entries in the shared log and therefore clears it first.
 */
#include "platform/prefs/data_directory.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>

#include "platform/core/log.h"
#include "scratch_directory.h"

namespace rf {
namespace {

namespace fs = std::filesystem;

unsigned modeOf(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    // The mask keeps the permission bits and drops the file type that st_mode also carries, so
    // results compare directly with octal values such as 0755.
    return info.st_mode & 0777;
}

struct ChoiceCase {
    const char* name;
    const char* commandLine;  // "@" stands for the scratch folder
    const char* xdgDataHome;
    const char* home;
    const char* expected;  // below the scratch folder
};

class DataDirectoryChoice : public testing::TestWithParam<ChoiceCase> {};

TEST_P(DataDirectoryChoice, FollowsTheOrderOfPrecedence) {
    const fs::path scratch = freshScratchDirectory();
    const auto expand = [&](const char* text) {
        std::string value = text;
        // Only a leading "@" is replaced: "@/given" becomes the scratch path followed by "/given",
        // while "" and "relative/xdg" reach the resolver unchanged.
        if (value.starts_with("@")) {
            value = scratch.string() + value.substr(1);
        }
        return value;
    };
    const ChoiceCase& c = GetParam();
    const fs::path chosen =
        resolveDataDirectory({expand(c.commandLine), expand(c.xdgDataHome), expand(c.home)});
    EXPECT_EQ(chosen, scratch / c.expected);
    EXPECT_TRUE(fs::is_directory(chosen));
    EXPECT_EQ(modeOf(chosen), 0700u);
}

INSTANTIATE_TEST_SUITE_P(
    DataDirectory, DataDirectoryChoice,
    testing::Values(ChoiceCase{"CommandLineFirst", "@/given", "@/xdg", "@/home", "given"},
                    ChoiceCase{"TrailingSeparatorDropped", "@/given/./", "", "", "given"},
                    ChoiceCase{"XdgDataHomeNext", "", "@/xdg", "@/home", "xdg/rotorfall"},
                    ChoiceCase{"RelativeXdgDataHomeIgnored", "", "relative/xdg", "@/home",
                               "home/.local/share/rotorfall"},
                    ChoiceCase{"HomeLast", "", "", "@/home", "home/.local/share/rotorfall"}),
    [](const testing::TestParamInfo<ChoiceCase>& info) { return info.param.name; });

TEST(DataDirectory, CreatesMissingParentsPrivateAndLeavesExistingOnesAlone) {
    const fs::path scratch = freshScratchDirectory();
    fs::create_directory(scratch / "home");
    // The mode is set explicitly because what create_directory gives depends on the umask. As 0755
    // differs from the 0700 expected of new folders, a changed mode on this existing one would
    // show.
    fs::permissions(scratch / "home", fs::perms(0755));

    const fs::path chosen = resolveDataDirectory({"", "", (scratch / "home").string()});
    ASSERT_EQ(chosen, scratch / "home/.local/share/rotorfall");
    EXPECT_EQ(modeOf(scratch / "home"), 0755u);
    EXPECT_EQ(modeOf(scratch / "home/.local"), 0700u);
    EXPECT_EQ(modeOf(scratch / "home/.local/share"), 0700u);
    EXPECT_EQ(modeOf(chosen), 0700u);
    // Resolving again finds the folder in place.
    EXPECT_EQ(resolveDataDirectory({"", "", (scratch / "home").string()}), chosen);
}

TEST(DataDirectory, ARelativeCommandLineFolderBecomesAbsolute) {
    const fs::path scratch = freshScratchDirectory();
    const fs::path relative = fs::relative(scratch / "data", fs::current_path());
    EXPECT_EQ(resolveDataDirectory({relative.string(), "", ""}), scratch / "data");
}

TEST(DataDirectory, FailsWithAnErrorWhenNoFolderCanBeHad) {
    const fs::path scratch = freshScratchDirectory();
    // A regular file stands where a folder is wanted, so neither it nor a path below it can become
    // one.
    std::ofstream(scratch / "file") << "in the way";
    clearLog();

    EXPECT_TRUE(resolveDataDirectory({"", "", ""}).empty());
    EXPECT_TRUE(resolveDataDirectory({"", "relative", "also/relative"}).empty());
    EXPECT_TRUE(resolveDataDirectory({(scratch / "file").string(), "", ""}).empty());
    EXPECT_TRUE(resolveDataDirectory({(scratch / "file/below").string(), "", ""}).empty());
    int errors = 0;
    for (const LogEntry& entry : logEntries()) {
        errors += entry.level == LogLevel::Error ? 1 : 0;
    }
    EXPECT_EQ(errors, 4);
}

}  // namespace
}  // namespace rf
