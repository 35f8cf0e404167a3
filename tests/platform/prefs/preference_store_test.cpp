/*
 * Exercises PreferenceStore against real files: integer values set in memory, written by flush and
 * read back by a second store opened on the same folder. The fixture gives the tests an empty
 * folder and a cleared log, and many of them count log entries to tell a quiet recovery from a
 * reported one. Helpers prepare a known main file and backup, which tests then damage, remove or
 * block. The parameterized suites run one scenario over leftover temporary files, malformed
 * documents and ways to make saving fail.
 */
#include "platform/prefs/preference_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "param_name.h"
#include "platform/core/log.h"
#include "scratch_directory.h"

namespace rf {
namespace {

namespace fs = std::filesystem;

std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

std::set<std::string> fileNames(const fs::path& dir) {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// Finds files that were moved aside under a name starting with fileName and ".corrupt-". Since
// that suffix must follow at once, a search for "prefs.json" does not pick up copies of
// "prefs.json.bak".
std::vector<fs::path> corruptCopies(const fs::path& dir, const std::string& fileName) {
    std::vector<fs::path> found;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
        if (entry.path().filename().string().starts_with(fileName + ".corrupt-")) {
            found.push_back(entry.path());
        }
    }
    return found;
}

int countLog(LogLevel level) {
    int count = 0;
    for (const LogEntry& entry : logEntries()) {
        count += entry.level == level ? 1 : 0;
    }
    return count;
}

// Holds the paths shared by the tests. SetUp clears the log after making the folder, so counts in
// a test start from zero and cover both the helpers and the test body.
class PreferenceStoreTest : public testing::Test {
  protected:
    void SetUp() override {
        dir = freshScratchDirectory();
        mainFile = dir / PreferenceStore::kFileName;
        backupFile = dir / PreferenceStore::kBackupFileName;
        clearLog();
    }

    // A saved store holding Level 4 and COINS 120.
    void saveKnownValues() {
        PreferenceStore prefs(dir);
        prefs.setInt("Level", 4);
        prefs.setInt("COINS", 120);
        // A fatal assertion in a helper leaves only the helper; the calling test still runs on,
        // though it is marked as failed.
        ASSERT_TRUE(prefs.flush());
    }

    // The known values in the backup, Level 5 in the main file.
    void saveKnownValuesAndThenLevel5() {
        saveKnownValues();
        // This second store starts from the saved file, so COINS 120 is carried along when Level 5
        // is written. Its flush turns the former main file, with Level 4, into the backup.
        PreferenceStore prefs(dir);
        prefs.setInt("Level", 5);
        ASSERT_TRUE(prefs.flush());
    }

    fs::path dir;
    fs::path mainFile;
    fs::path backupFile;
};

TEST_F(PreferenceStoreTest, ValuesSurviveARoundTripThroughTheFile) {
    // The keys include an empty one, path-like ones, characters that JSON must escape and text
    // beyond ASCII. The key with a NUL needs its length of 10 (3 + 1 + 6) spelled out, because
    // construction from a plain literal would stop at the NUL.
    const PreferenceValues written = {{"Level", 3},
                                      {"COINS", -40},
                                      {"Lowest", std::numeric_limits<int32_t>::min()},
                                      {"Highest", std::numeric_limits<int32_t>::max()},
                                      {"", 7},
                                      {"../../escape", 1},
                                      {"/etc/passwd", 2},
                                      {"quote\" back\\slash\nline", 3},
                                      {std::string("nul\0inside", 10), 4},
                                      {"K\xC3\x96NIG \xE2\x9C\x93", 5}};
    {
        // The inner scope ends this store before the folder is opened again, so the values
        // compared below must have come from the file.
        PreferenceStore prefs(dir);
        for (const auto& [key, value] : written) {
            prefs.setInt(key, value);
        }
        EXPECT_TRUE(prefs.hasUnsavedChanges());
        ASSERT_TRUE(prefs.flush());
        EXPECT_FALSE(prefs.hasUnsavedChanges());
    }
    PreferenceStore reopened(dir);
    EXPECT_EQ(reopened.values(), written);
    EXPECT_EQ(reopened.getInt("Level", 0), 3);

    // Keys live inside the document only: no key turned into a file.
    EXPECT_EQ(fileNames(dir), std::set<std::string>{"prefs.json"});
    const nlohmann::json document = nlohmann::json::parse(readText(mainFile));
    EXPECT_EQ(document["version"], 1);
    EXPECT_EQ(document["values"]["COINS"], -40);
    EXPECT_EQ(countLog(LogLevel::Warning), 0);
}

TEST_F(PreferenceStoreTest, MissingKeysReadTheirDefaultAndDeletionsPersist) {
    {
        PreferenceStore prefs(dir);
        EXPECT_EQ(prefs.getInt("Level", 0), 0);
        EXPECT_EQ(prefs.getInt("MusicPreference", 1), 1);
        EXPECT_FALSE(prefs.hasKey("Level"));
        prefs.setInt("Level", 2);
        prefs.setInt("Player", 3);
        EXPECT_TRUE(prefs.hasKey("Level"));
        ASSERT_TRUE(prefs.flush());
        // Level is deleted only after a flush has written it, so the second flush has to take it
        // out of an existing file. Deleting a key that was never stored must do no harm.
        prefs.deleteKey("Level");
        prefs.deleteKey("NeverStored");
        EXPECT_EQ(prefs.getInt("Level", -1), -1);
        ASSERT_TRUE(prefs.flush());
    }
    PreferenceStore reopened(dir);
    EXPECT_FALSE(reopened.hasKey("Level"));
    EXPECT_EQ(reopened.getInt("Player", 0), 3);
}

TEST_F(PreferenceStoreTest, AKeyThatIsNotUtf8IsRefused) {
    PreferenceStore prefs(dir);
    // Three different ways to break UTF-8: a byte that never occurs in it, an overlong form of
    // "/", and an encoded surrogate. Each refused key logs one warning and leaves the store
    // unchanged, hence the count of 3.
    prefs.setInt("bad\xFF", 1);
    prefs.setInt("overlong\xC0\xAF", 1);
    prefs.setInt("surrogate\xED\xA0\x80", 1);
    EXPECT_TRUE(prefs.values().empty());
    EXPECT_FALSE(prefs.hasUnsavedChanges());
    EXPECT_EQ(countLog(LogLevel::Warning), 3);
}

TEST_F(PreferenceStoreTest, SavesOnlyWhenSomethingChanged) {
    PreferenceStore prefs(dir);
    // With nothing to save, flush reports success and creates no file.
    EXPECT_TRUE(prefs.flush());
    EXPECT_FALSE(fs::exists(mainFile));

    prefs.setInt("Level", 1);
    ASSERT_TRUE(prefs.flush());
    // Setting the value a key already has, or deleting an absent key, does not count as a change.
    prefs.setInt("Level", 1);
    prefs.deleteKey("Absent");
    EXPECT_FALSE(prefs.hasUnsavedChanges());

    // The file is not rewritten: a removed file stays removed.
    fs::remove(mainFile);
    EXPECT_TRUE(prefs.flush());
    EXPECT_FALSE(fs::exists(mainFile));
}

TEST_F(PreferenceStoreTest, TheBackupHoldsThePreviousSave) {
    {
        PreferenceStore prefs(dir);
        prefs.setInt("Level", 1);
        ASSERT_TRUE(prefs.flush());
        // The first save has no earlier file to keep, so a backup appears only with the second
        // one.
        EXPECT_FALSE(fs::exists(backupFile));
        prefs.setInt("Level", 2);
        ASSERT_TRUE(prefs.flush());
    }
    EXPECT_EQ(PreferenceStore(dir).getInt("Level", 0), 2);

    // With the main file gone, the store reads the backup, which is one save behind: Level 1
    // instead of 2. The single warning counted below belongs to this fallback.
    fs::remove(mainFile);
    PreferenceStore fromBackup(dir);
    EXPECT_EQ(fromBackup.getInt("Level", 0), 1);
    EXPECT_EQ(countLog(LogLevel::Warning), 1);
    // The main file comes back at the next flush.
    EXPECT_TRUE(fromBackup.hasUnsavedChanges());
    ASSERT_TRUE(fromBackup.flush());
    EXPECT_EQ(PreferenceStore(dir).getInt("Level", 0), 1);
}

// A save that crashed before its rename leaves its temporary file behind, the old files intact.
class UnfinishedSave : public PreferenceStoreTest,
                       public testing::WithParamInterface<const char*> {};

TEST_P(UnfinishedSave, IsIgnoredAndRemoved) {
    saveKnownValues();
    {
        PreferenceStore second(dir);
        second.setInt("Level", 5);
        ASSERT_TRUE(second.flush());
    }
    const fs::path leftover = dir / GetParam();
    // The text breaks off in the middle of a key and carries Level 99, so reading it by mistake
    // would show up either as a wrong value or as a warning.
    writeText(leftover, "{\"version\":1,\"values\":{\"Level\":99,\"CO");

    PreferenceStore prefs(dir);
    EXPECT_EQ(prefs.getInt("Level", 0), 5);
    EXPECT_EQ(prefs.getInt("COINS", 0), 120);
    // Opening the store is enough to remove the leftover; no flush has happened yet.
    EXPECT_FALSE(fs::exists(leftover));
    EXPECT_EQ(countLog(LogLevel::Warning), 0);

    prefs.setInt("Level", 6);
    ASSERT_TRUE(prefs.flush());
    EXPECT_EQ(PreferenceStore(dir).getInt("Level", 0), 6);
}

INSTANTIATE_TEST_SUITE_P(PreferenceStore, UnfinishedSave,
                         testing::Values("prefs.json.tmp", "prefs.json.bak.tmp"),
                         rf::test::PrintedParamName());

struct CorruptCase {
    const char* name;
    std::string content;
    // GoogleTest finds this by argument-dependent lookup and prints the short name instead of the
    // raw content, which may hold unprintable bytes.
    friend void PrintTo(const CorruptCase& c, std::ostream* os) { *os << c.name; }
};

class CorruptFile : public PreferenceStoreTest, public testing::WithParamInterface<CorruptCase> {};

// Runs with no backup present, so a rejected main file leads to an empty store. The bad file must
// be renamed with its bytes unchanged, and a later save must not touch that copy.
TEST_P(CorruptFile, IsReportedKeptAsideAndReplacedByDefaults) {
    writeText(mainFile, GetParam().content);

    PreferenceStore prefs(dir);
    EXPECT_TRUE(prefs.values().empty());
    EXPECT_EQ(prefs.getInt("Level", 0), 0);
    EXPECT_EQ(countLog(LogLevel::Warning), 1);
    EXPECT_FALSE(fs::exists(mainFile));
    const std::vector<fs::path> kept = corruptCopies(dir, "prefs.json");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(readText(kept[0]), GetParam().content);

    // Saving again leaves the bad file where it was put.
    prefs.setInt("Level", 1);
    ASSERT_TRUE(prefs.flush());
    EXPECT_EQ(PreferenceStore(dir).getInt("Level", 0), 1);
    EXPECT_EQ(readText(kept[0]), GetParam().content);
}

// The cases range from text that is not JSON to well-formed documents with the wrong shape,
// version or value type. 2147483648 and -2147483649 lie one step outside the int32_t range, and
// 1e400 is too large for a double. The binary case passes its length of 10 because it begins with
// a NUL. One bad entry is enough to reject the whole file.
INSTANTIATE_TEST_SUITE_P(
    PreferenceStore, CorruptFile,
    testing::Values(CorruptCase{"Empty", ""},
                    CorruptCase{"Truncated", "{\"version\":1,\"values\":{\"Level\":"},
                    CorruptCase{"Binary", std::string("\x00\xFF\x13garbage", 10)},
                    CorruptCase{"NotAnObject", "[1,2,3]"},
                    CorruptCase{"NoVersion", "{\"values\":{\"Level\":1}}"},
                    CorruptCase{"NewerVersion", "{\"version\":2,\"values\":{\"Level\":1}}"},
                    CorruptCase{"ValuesNotAnObject", "{\"version\":1,\"values\":[1]}"},
                    CorruptCase{"StringValue", "{\"version\":1,\"values\":{\"Level\":\"3\"}}"},
                    CorruptCase{"FloatValue", "{\"version\":1,\"values\":{\"Level\":3.5}}"},
                    CorruptCase{"TooLarge", "{\"version\":1,\"values\":{\"Level\":2147483648}}"},
                    CorruptCase{"TooSmall", "{\"version\":1,\"values\":{\"L\":-2147483649}}"},
                    CorruptCase{"BeyondDouble", "{\"version\":1,\"values\":{\"Level\":1e400}}"},
                    CorruptCase{"UnknownKey", "{\"version\":1,\"values\":{},\"extra\":1}"},
                    CorruptCase{"Nested", "{\"version\":1,\"values\":{\"L\":[[[[[[1]]]]]]}}"},
                    CorruptCase{"HugeVersion", "{\"version\":1e300,\"values\":{}}"}),
    [](const testing::TestParamInfo<CorruptCase>& info) { return info.param.name; });

TEST_F(PreferenceStoreTest, ACorruptFileFallsBackToTheBackup) {
    saveKnownValuesAndThenLevel5();
    writeText(mainFile, "{\"version\":1,");

    PreferenceStore prefs(dir);
    EXPECT_EQ(prefs.getInt("Level", 0), 4);
    EXPECT_EQ(prefs.getInt("COINS", 0), 120);
    EXPECT_EQ(corruptCopies(dir, "prefs.json").size(), 1u);
    EXPECT_EQ(countLog(LogLevel::Warning), 2);  // the bad file, then the use of the backup
}

TEST_F(PreferenceStoreTest, ANumberBeyondRangeFallsBackToTheBackupAtEveryStart) {
    saveKnownValuesAndThenLevel5();
    // The number is valid JSON grammar but has no finite double value, so the document fails on
    // its range and not on its syntax.
    writeText(mainFile, "{\"version\":1,\"values\":{\"Level\":1e400}}");
    EXPECT_EQ(PreferenceStore(dir).getInt("Level", 0), 4);
    EXPECT_EQ(corruptCopies(dir, "prefs.json").size(), 1u);
    // The next start finds the bad file gone and still has the backup's progress.
    EXPECT_EQ(PreferenceStore(dir).getInt("Level", 0), 4);
}

// Keys long enough that an indented file would pass the read limit where a compact one does not.
PreferenceValues bigSave(size_t bytes) {
    PreferenceValues values;
    // Counts about 40 bytes for an entry in compact form, so 400 bytes give ten entries, i from 0
    // to 9. The real size varies with the digits of i, which appear in both key and value: 36
    // bytes for i = 0, 44 for a five-digit i. Callers should stay well away from the exact limit.
    for (int i = 0; static_cast<size_t>(i) * 40 < bytes; ++i) {
        values.emplace("Collected/" + std::to_string(i) + std::string(20, 'k'), i);
    }
    return values;
}

TEST_F(PreferenceStoreTest, ALargeSaveIsWrittenWithinTheLimitItIsReadWith) {
    const PreferenceValues values = bigSave(PreferenceStore::kMaxFileBytes * 3 / 4);
    // The first pass finds no file and reads the default 0. The second must read back the 7 saved
    // by the first, which proves that a file of this size is accepted on loading as well as on
    // saving.
    for (int level = 7; level <= 8; ++level) {
        PreferenceStore prefs(dir);
        EXPECT_EQ(prefs.getInt("Level", 0), level == 7 ? 0 : 7);
        for (const auto& [key, value] : values) {
            prefs.setInt(key, value);
        }
        prefs.setInt("Level", level);
        ASSERT_TRUE(prefs.flush());
        EXPECT_LE(fs::file_size(mainFile), PreferenceStore::kMaxFileBytes);
    }
    const PreferenceStore reread(dir);
    EXPECT_EQ(reread.getInt("Level", 0), 8);
    // The extra entry is Level, which bigSave does not produce.
    EXPECT_EQ(reread.values().size(), values.size() + 1);
    EXPECT_TRUE(corruptCopies(dir, "prefs.json").empty());
}

TEST_F(PreferenceStoreTest, ASaveOverTheLimitIsRefusedAndTheLastGoodFileKept) {
    saveKnownValues();
    PreferenceStore prefs(dir);
    // Twice the limit leaves ample room for the rough size estimate, so the document is certain to
    // be too large.
    for (const auto& [key, value] : bigSave(PreferenceStore::kMaxFileBytes * 2)) {
        prefs.setInt(key, value);
    }
    EXPECT_FALSE(prefs.flush());
    EXPECT_GE(countLog(LogLevel::Error), 1);
    const PreferenceStore reread(dir);
    EXPECT_EQ(reread.getInt("Level", 0), 4);
    // Just Level and COINS from the first save: the refused flush wrote none of the big set to the
    // main file.
    EXPECT_EQ(reread.values().size(), 2u);
}

TEST_F(PreferenceStoreTest, SomethingLeftAtTheTemporaryNamesIsClearedBeforeSaving) {
    saveKnownValues();
    PreferenceStore prefs(dir);
    // These are made after the store was opened, because opening already removes leftovers; here
    // flush itself has to clear them. The nested folder makes a plain, non-recursive remove fail.
    fs::create_directories(dir / "prefs.json.tmp" / "inside");
    fs::create_directories(dir / "prefs.json.bak.tmp");
    // The link points at a name that does not exist. The check for "elsewhere" at the end shows
    // that nothing was created through it.
    fs::create_symlink(dir / "elsewhere", dir / "prefs.json.bak.tmp" / "link");
    prefs.setInt("Level", 6);
    ASSERT_TRUE(prefs.flush());
    EXPECT_EQ(PreferenceStore(dir).getInt("Level", 0), 6);
    EXPECT_FALSE(fs::exists(dir / "prefs.json.tmp"));
    EXPECT_FALSE(fs::exists(dir / "elsewhere"));
}

TEST_F(PreferenceStoreTest, WithBothFilesCorruptBothAreKeptAndDefaultsUsed) {
    writeText(mainFile, "not json");
    // This one parses as JSON but is refused for its content, so the two files fail in different
    // ways.
    writeText(backupFile, "{\"version\":0}");

    PreferenceStore prefs(dir);
    EXPECT_TRUE(prefs.values().empty());
    EXPECT_EQ(corruptCopies(dir, "prefs.json").size(), 1u);
    EXPECT_EQ(corruptCopies(dir, "prefs.json.bak").size(), 1u);
    // One warning for each bad file. There is no further one for using the backup, as there is
    // when a good backup is loaded.
    EXPECT_EQ(countLog(LogLevel::Warning), 2);
}

TEST_F(PreferenceStoreTest, AnUnreadableFileIsMovedAsideLikeACorruptOne) {
    // A folder at the file's name exists but cannot be read as a file. Its content must move along
    // with it, which the check for "inside" confirms.
    fs::create_directory(mainFile);
    writeText(mainFile / "inside", "x");

    PreferenceStore prefs(dir);
    EXPECT_TRUE(prefs.values().empty());
    const std::vector<fs::path> kept = corruptCopies(dir, "prefs.json");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_TRUE(fs::exists(kept[0] / "inside"));
    EXPECT_EQ(countLog(LogLevel::Warning), 1);
}

struct FailureCase {
    const char* name;
    // Makes saving impossible; false when this machine cannot make it so (e.g. running as root).
    std::function<bool(const fs::path& dir)> breakSaving;
    // Undoes breakSaving. It also runs after breakSaving returned false, so it must cope with a
    // folder that could still be written.
    std::function<void(const fs::path& dir)> repair;
    friend void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }
};

class FailedSave : public PreferenceStoreTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(FailedSave, IsReportedAndKeepsTheValuesInMemory) {
    saveKnownValues();
    // The store is opened and changed before saving is broken, so it holds COINS from the file and
    // an unsaved Level 9 when flush fails.
    PreferenceStore prefs(dir);
    prefs.setInt("Level", 9);
    if (!GetParam().breakSaving(dir)) {
        // The skip below returns from the test at once, so the folder has to be repaired first.
        GetParam().repair(dir);
        GTEST_SKIP() << "cannot make the folder unwritable here";
    }

    EXPECT_FALSE(prefs.flush());
    EXPECT_GE(countLog(LogLevel::Error), 1);
    EXPECT_EQ(prefs.getInt("Level", 0), 9);
    EXPECT_EQ(prefs.getInt("COINS", 0), 120);
    EXPECT_TRUE(prefs.hasUnsavedChanges());

    // The repair comes before the checks for temporary files because in one case the folder itself
    // has been moved away, and its paths mean nothing until it is back.
    GetParam().repair(dir);
    EXPECT_FALSE(fs::exists(dir / "prefs.json.tmp"));
    EXPECT_FALSE(fs::exists(dir / "prefs.json.bak.tmp"));
    // The same store saves without another setInt: the failed flush kept the change marked as
    // unsaved.
    ASSERT_TRUE(prefs.flush());
    EXPECT_EQ(PreferenceStore(dir).getInt("Level", 0), 9);
}

bool makeReadOnly(const fs::path& dir) {
    // Without the owner's write bit, entries can be listed and opened but not created, renamed or
    // removed.
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    // Root writes through any mode.
    return ::access(dir.c_str(), W_OK) != 0;
}

void makeWritable(const fs::path& dir) {
    fs::permissions(dir, fs::perms::owner_all);
}

// The folder is gone and a file sits at its place.
bool replaceFolderByFile(const fs::path& dir) {
    // The folder is renamed, not deleted, so that restoreFolder can bring back the files saved in
    // it.
    fs::rename(dir, fs::path(dir.string() + ".moved"));
    writeText(dir, "not a folder");
    return true;
}

void restoreFolder(const fs::path& dir) {
    // The file must go first, since a folder cannot be renamed onto a regular file.
    fs::remove(dir);
    fs::rename(fs::path(dir.string() + ".moved"), dir);
}

// A non-empty folder at the file's name: everything succeeds up to the final rename.
bool blockTheFileName(const fs::path& dir) {
    // The saved file has to make way before a folder can take its name.
    fs::remove(dir / "prefs.json");
    fs::create_directory(dir / "prefs.json");
    writeText(dir / "prefs.json" / "inside", "x");
    return true;
}

void unblockTheFileName(const fs::path& dir) {
    // Removes the folder with its content. No main file is left afterwards, so the flush that
    // follows in the test has to write one from memory.
    fs::remove_all(dir / "prefs.json");
}

INSTANTIATE_TEST_SUITE_P(
    PreferenceStore, FailedSave,
    testing::Values(FailureCase{"ReadOnlyFolder", makeReadOnly, makeWritable},
                    FailureCase{"FolderReplacedByAFile", replaceFolderByFile, restoreFolder},
                    FailureCase{"FileNameBlocked", blockTheFileName, unblockTheFileName}),
    [](const testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

}  // namespace
}  // namespace rf
