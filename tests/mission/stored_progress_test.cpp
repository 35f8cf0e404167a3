// Stored progress: the defaults a fresh install reads, and the characters' unlock keys.
#include <gtest/gtest.h>

#include "mission/stored_progress.h"
#include "mission_fixture.h"
#include "param_name.h"

namespace mission::test {
namespace {

// Checks that stored progress goes through the fixture's preference store: a read gives the passed
// default while nothing is stored, and a write shows there at once but counts as unsaved until the
// flush. The unlock keys are checked as plain name-to-key pairs.
TEST_F(MissionTest, AFreshInstallReadsMissionOneTheFirstCharacterNoCoinsSoundAndMusicOn) {
    EXPECT_EQ(readStored(keys::kLevel, defaults::kLevel), 0);
    EXPECT_EQ(readStored(keys::kPlayer, defaults::kPlayer), 0);
    EXPECT_EQ(readStored(keys::kCurrentCharacter, defaults::kCurrentCharacter), 0);
    EXPECT_EQ(readStored(keys::kCoins, defaults::kCoins), 0);
    EXPECT_EQ(readStored(keys::kMute, defaults::kMute), 0);
    EXPECT_EQ(readStored(keys::kMusic, defaults::kMusic), 1);
    EXPECT_EQ(readStored(unlockKey("Viper"), defaults::kUnlocked), 0);
}

TEST_F(MissionTest, WritesGoToThePreferenceStoreAndFlushSavesThem) {
    writeStored(keys::kCoins, 40);
    // Read back by the literal key, so a change of the stored name shows up here.
    EXPECT_EQ(prefs.getInt("COINS", 0), 40);
    EXPECT_TRUE(prefs.hasUnsavedChanges());
    flushStored();
    EXPECT_FALSE(prefs.hasUnsavedChanges());
}

struct KeyCase {
    const char* name;
    const char* key;
    // GoogleTest finds this friend when it prints a parameter, so a case shows as its key.
    friend void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.key; }
};

class UnlockKey : public ::testing::TestWithParam<KeyCase> {};

TEST_P(UnlockKey, IsTheObjectNameWithItsLettersUpperCased) {
    EXPECT_EQ(unlockKey(GetParam().name), GetParam().key);
}

// The "é" stays as it is while the letters after it are raised, so only ASCII letters change.
// Digits, underscore and space pass through, and an empty name gives an empty key.
INSTANTIATE_TEST_SUITE_P(Names, UnlockKey,
                         ::testing::Values(KeyCase{"Ranger", "RANGER"}, KeyCase{"GHOST", "GHOST"},
                                           KeyCase{"viper_2 b", "VIPER_2 B"},
                                           KeyCase{"éclair", "éCLAIR"}, KeyCase{"", ""}),
                         rf::test::PrintedParamName());

}  // namespace
}  // namespace mission::test
