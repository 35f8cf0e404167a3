// The character shop: the row, swipes and snaps, unlocking and selecting, and the stored keys.
#include <gtest/gtest.h>

#include "platform/prefs/preference_store.h"
#include "shop_fixture.h"

namespace menus::test {
namespace {

// Pins down the shop's behaviour from the first frame to the return to the menu. Tests store
// preferences, open the shop, then act through mouse events or the scroller's button methods, and
// compare clones, buttons, coins and stored keys. The numbers rest on 60 frames per second and a
// row spacing of 3 units, where a drag of 20 pixels in one frame moves the row by 0.5 units.
// openShop has already run one frame, so the frame counts that follow start from there.
constexpr rf::Vec2 kPress{640, 360};

TEST_F(ShopTest, FirstVisitCentresTheFirstCharacterEnlargedForwardAndTurning) {
    CharacterScroller& sc = openShop();
    ASSERT_EQ(sc.listCharacter.size(), kFigures.size());
    EXPECT_EQ(sc.currentCharacter.get(), &clone(0));
    const rf::Vec3 centred = clone(0).transform().position();
    EXPECT_NEAR(centred.x, 0, 1e-5);
    EXPECT_NEAR(centred.z, 2, 1e-5);
    EXPECT_NEAR(clone(0).transform().localScale().x, 1.5f, 1e-5);
    // Neighbours stand 3 units apart, so the third clone is at 2 * 3 = 6, unscaled because it is
    // not the centred one.
    EXPECT_NEAR(x(2), 6, 1e-5);
    EXPECT_NEAR(clone(2).transform().localScale().y, 1, 1e-5);
    for (size_t i = 0; i < kFigures.size(); ++i) {
        EXPECT_EQ(clone(i).getComponent<Character>()->characterSequenceNumber, int(i));
        EXPECT_EQ(clone(i).name(), kFigures[i].name);
        EXPECT_EQ(clone(i).parent(), &sc.object());
    }
    EXPECT_EQ(clone(1).getComponent<Character>()->carID, "VIPER");

    frames(59);  // one second in all
    // The turn runs at 30 degrees a second, or 0.5 a frame, so the tolerance allows for being one
    // frame early or late.
    EXPECT_NEAR(clone(0).transform().eulerAngles().y, 30, 0.6);
    EXPECT_TRUE(sc.isCurrentCharacterRotating);
}

TEST_F(ShopTest, LockedCharactersAreTintedAndTheFreeOneOffersSelect) {
    prefs.setInt("FALCON", 1);
    CharacterScroller& sc = openShop();
    // The lock colour's own alpha is 0, yet the tint expected on a locked clone below has alpha 1.
    EXPECT_EQ(sc.lockColor.a, 0);
    EXPECT_EQ(tintOf(0), rf::Color::white());
    EXPECT_EQ(tintOf(1), (rf::Color{0, 0, 0, 1}));
    EXPECT_EQ(tintOf(2), rf::Color::white());  // bought
    EXPECT_TRUE(shown(sc.selectButon.get()));
    EXPECT_FALSE(shown(sc.unlockButton.get()));
    EXPECT_FALSE(shown(sc.lockButton.get()));
    EXPECT_FALSE(shown(sc.priceText.get()));
    EXPECT_FALSE(shown(sc.priceImg.get()));
    EXPECT_EQ(sc.totalCoins->text, "$0");
}

// With four figures the valid indices are 0 to 3, so a stored 9 centres clone 3 and a stored -4
// centres clone 0.
struct ClampCase {
    int stored;
    size_t centred;
    friend void PrintTo(const ClampCase& c, std::ostream* os) { *os << c.stored; }
};

class StoredIndex : public ShopTest, public testing::WithParamInterface<ClampCase> {};

TEST_P(StoredIndex, IsClampedIntoTheList) {
    prefs.setInt("KOPA_CURRENT_CHARACTER", GetParam().stored);
    CharacterScroller& sc = openShop();
    EXPECT_EQ(sc.currentCharacter.get(), &clone(GetParam().centred));
    EXPECT_NEAR(clone(GetParam().centred).transform().position().x, 0, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Shop, StoredIndex,
                         testing::Values(ClampCase{2, 2}, ClampCase{9, 3}, ClampCase{-4, 0}),
                         [](const auto& info) {
                             // Test names may not contain a minus sign, so -4 becomes "Minus4".
                             const int s = info.param.stored;
                             return s < 0 ? "Minus" + std::to_string(-s) : std::to_string(s);
                         });

struct SwipeCase {
    const char* name;
    float dx, dy;  // pointer travel from the press, pixels (negative dx: to the left)
    bool scrolls;
    friend void PrintTo(const SwipeCase& c, std::ostream* os) { *os << c.name; }
};

class SwipeStep : public ShopTest, public testing::WithParamInterface<SwipeCase> {};

TEST_P(SwipeStep, ScrollsOnlyPastFivePixelsSidewaysAndWithinThirtyUpOrDown) {
    const SwipeCase& c = GetParam();
    CharacterScroller& sc = openShop();
    press(kPress);
    moveTo({kPress.x + c.dx, kPress.y + c.dy});
    EXPECT_EQ(sc.hasMoved, c.scrolls);
    if (!c.scrolls) {
        EXPECT_NEAR(x(1), 3, 1e-6);
    } else {
        // The row follows the finger: 60 frames per second, (|dx| * 60 / 10) * 0.25 / 60.
        const float expected = 3 + (c.dx < 0 ? -1 : 1) * std::fabs(c.dx) * 0.025f;
        // Five pixels to the left give 3 - 5 * 0.025 = 2.875.
        EXPECT_NEAR(x(1), expected, 1e-4);
    }
    const float before = x(1);
    release({kPress.x + c.dx, kPress.y + c.dy});
    // Half a second, which is longer than a snap takes (0.3 s).
    frames(30);
    if (!c.scrolls) {
        EXPECT_EQ(x(1), before);  // no snap after a press that never scrolled
    } else {
        // These drags shift the row by at most 0.25 units, far less than half the spacing, so the
        // first clone stays the nearest.
        EXPECT_NEAR(x(0), 0, 1e-5);  // snapped back onto the nearest, the first
    }
}

// The cases sit on the limits: 5 pixels sideways and 30 vertically still scroll, while 4 sideways
// or 31 vertically do not.
INSTANTIATE_TEST_SUITE_P(Shop, SwipeStep,
                         testing::Values(SwipeCase{"FourPixelsLeft", -4, 0, false},
                                         SwipeCase{"FivePixelsLeft", -5, 0, true},
                                         SwipeCase{"FivePixelsRight", 5, 0, true},
                                         SwipeCase{"ThirtyPixelsUp", -10, 30, true},
                                         SwipeCase{"ThirtyOnePixelsDown", -10, -31, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Slow drags must add up. If each frame were measured against the previous one, moves of 3 pixels
// would never reach the threshold. The elapsed time accumulates as well, so 6 pixels over two
// frames move the row by 0.075 units, not 0.15.
TEST_F(ShopTest, AStepIsMeasuredFromThePressOrTheLastAppliedStep) {
    openShop();
    press(kPress);
    moveTo({kPress.x - 3, kPress.y});  // 3 px from the press: no step
    EXPECT_NEAR(x(1), 3, 1e-6);
    moveTo({kPress.x - 6, kPress.y});  // 6 px from the press over two frames: a step
    // 6 px in 2/60 s = 180 px/s; / 10 * 0.25 / 60
    EXPECT_NEAR(x(1), 3 - 180.0f / 10 * 0.25f / 60, 1e-5);
    const float afterStep = x(1);
    moveTo({kPress.x - 9, kPress.y});  // 3 px from that step: none
    EXPECT_EQ(x(1), afterStep);
}

// Distances follow from the drag. Four frames move the row 2 units, leaving clone 0 at -2 and
// clone 1 at 3 - 2 = 1, so clone 1 wins with 1 unit to go. Eleven frames move it 5.5 units, which
// puts clone 2 at 6 - 5.5 = 0.5.
struct SnapCase {
    const char* name;
    int dragFrames;      // frames of 20 px to the left, 0.5 units of row each
    size_t snapsOnto;    // the clone nearest the centre at release
    float snapDistance;  // units it travels
    friend void PrintTo(const SnapCase& c, std::ostream* os) { *os << c.name; }
};

class Snap : public ShopTest, public testing::WithParamInterface<SnapCase> {};

TEST_P(Snap, BringsTheNearestCloneToTheCentreInASnapTimeWithOneTick) {
    const SnapCase& c = GetParam();
    CharacterScroller& sc = openShop();
    press(kPress);
    for (int i = 1; i <= c.dragFrames; ++i) {
        moveTo({kPress.x - 20.0f * float(i), kPress.y});
    }
    // Dragging stops the turn; it resumes only after the snap has finished.
    EXPECT_FALSE(sc.isCurrentCharacterRotating);
    const float start = x(c.snapsOnto);
    release({kPress.x - 20.0f * float(c.dragFrames), kPress.y});
    EXPECT_EQ(sc.currentCharacter.get(), &clone(c.snapsOnto));
    EXPECT_EQ(Kopa::SoundManager::Instance->tick.simultaneousPlayCount, 1);
    // The frame that handles the release already takes the first of 18 equal steps (0.3 s at 60
    // frames per second). A snap of 1 unit has therefore moved about 0.056 here, and the 8 frames
    // below bring it to step 9.
    EXPECT_NEAR(std::fabs(x(c.snapsOnto) - start), c.snapDistance / 18, 1e-4);

    frames(8);  // 9 of 18 steps
    EXPECT_NEAR(std::fabs(x(c.snapsOnto) - start), c.snapDistance / 2, 1e-4);
    frames(9);  // 0.3 s after the release
    EXPECT_NEAR(x(c.snapsOnto), 0, 1e-5);
    EXPECT_NEAR(clone(c.snapsOnto).transform().position().z, 2, 1e-4);
    EXPECT_NEAR(clone(c.snapsOnto).transform().localScale().x, 1.5f, 1e-4);
    frames(1);  // the sequence sees it has arrived and starts the turn
    EXPECT_TRUE(sc.isCurrentCharacterRotating);
    frames(5);
    EXPECT_NEAR(x(c.snapsOnto), 0, 1e-5);
    EXPECT_EQ(Kopa::SoundManager::Instance->tick.simultaneousPlayCount, 0);
}

INSTANTIATE_TEST_SUITE_P(Shop, Snap,
                         testing::Values(SnapCase{"BackOntoTheFirst", 2, 0, 1.0f},
                                         SnapCase{"OntoTheSecond", 4, 1, 1.0f},
                                         SnapCase{"FarOntoTheThird", 11, 2, 0.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

// The balance equals the price, the lowest amount that still offers the unlock button; the next
// test has one coin less.
TEST_F(ShopTest, UnlockingWithExactlyThePriceLeavesNoCoins) {
    prefs.setInt("COINS", 300);
    prefs.setInt("KOPA_CURRENT_CHARACTER", 1);
    CharacterScroller& sc = openShop();
    EXPECT_TRUE(shown(sc.unlockButton.get()));
    EXPECT_FALSE(shown(sc.lockButton.get()));
    EXPECT_FALSE(shown(sc.selectButon.get()));
    EXPECT_EQ(sc.priceText->text, "300");

    // Calls the handler by its name, so renaming the method without this string breaks the test.
    // Coins, stored keys, tint and buttons are checked before another frame runs; the total text
    // is read one frame later.
    rf::sendMessage(sc.object(), "UnlockButton");
    EXPECT_EQ(Kopa::CoinManager::Instance->Coins, 0);
    EXPECT_EQ(prefs.getInt("COINS", -1), 0);
    EXPECT_EQ(prefs.getInt("VIPER", 0), 1);
    EXPECT_EQ(tintOf(1), rf::Color::white());
    EXPECT_FALSE(shown(sc.unlockButton.get()));
    EXPECT_TRUE(shown(sc.selectButon.get()));
    frames(1);
    EXPECT_EQ(sc.totalCoins->text, "$0");
    // Bought but not free: the price stays on show.
    EXPECT_TRUE(shown(sc.priceText.get()));
    EXPECT_TRUE(shown(sc.priceImg.get()));
}

TEST_F(ShopTest, ShortOfCoinsTheLockShowsAndUnlockChangesNothing) {
    prefs.setInt("COINS", 299);
    prefs.setInt("KOPA_CURRENT_CHARACTER", 1);
    CharacterScroller& sc = openShop();
    EXPECT_FALSE(shown(sc.unlockButton.get()));
    EXPECT_TRUE(shown(sc.lockButton.get()));
    // The refusal is checked twice, on the character itself and through the scroller's handler,
    // and neither may take coins or write the key.
    EXPECT_FALSE(sc.currentCharacter->getComponent<Character>()->Unlock());
    sc.UnlockButton();
    EXPECT_EQ(Kopa::CoinManager::Instance->Coins, 299);
    EXPECT_FALSE(prefs.hasKey("VIPER"));
    EXPECT_TRUE(shown(sc.lockButton.get()));
}

// The stored value must be exactly 1 and the key must match in case: 2 under "VIPER" and 1 under
// "Falcon" both leave the character locked.
TEST_F(ShopTest, OnlyAStoredOneUnderTheUpperCaseNameUnlocks) {
    prefs.setInt("VIPER", 2);
    prefs.setInt("Falcon", 1);
    prefs.setInt("GHOST", 1);
    openShop();
    auto unlocked = [this](size_t i) { return clone(i).getComponent<Character>()->IsUnlocked(); };
    EXPECT_FALSE(unlocked(1));
    EXPECT_FALSE(unlocked(2));
    EXPECT_TRUE(unlocked(3));
    EXPECT_EQ(tintOf(1), (rf::Color{0, 0, 0, 1}));
}

TEST_F(ShopTest, SelectingStoresBothKeysAndReturnsToTheMenuAfterOneSecond) {
    prefs.setInt("VIPER", 1);
    prefs.setInt("KOPA_CURRENT_CHARACTER", 1);
    CharacterScroller& sc = openShop();
    ASSERT_TRUE(shown(sc.selectButon.get()));
    rf::sendMessage(sc.object(), "SelectButton");
    EXPECT_EQ(prefs.getInt("KOPA_CURRENT_CHARACTER", -1), 1);
    EXPECT_EQ(prefs.getInt("Player", -1), 1);
    // The library's key is saved at once; "Player" waits for the store's next save.
    rf::PreferenceStore onDisk(folder_);
    EXPECT_EQ(onDisk.getInt("KOPA_CURRENT_CHARACTER", -1), 1);
    EXPECT_FALSE(onDisk.hasKey("Player"));

    // The checks bracket the one-second delay: after 59 frames the shop is still the last load,
    // and after 61 the menu is.
    frames(59);
    EXPECT_EQ(lastLoad(), "Shop");
    frames(2);
    EXPECT_EQ(lastLoad(), "Menu");
}

TEST_F(ShopTest, AShopWithoutItsManagersWarnsOnceAndShowsNothing) {
    loadScene("Shop",
              [](rf::Scene& s) { s.createObject("Scroller").addComponent<CharacterScroller>(); });
    // Several frames, so that a warning repeated on each one would push the count above 1.
    frames(3);
    EXPECT_EQ(logCount(rf::LogLevel::Warning, "the shop needs a CharacterManager"), 1);
    EXPECT_EQ(logCount(rf::LogLevel::Error, ""), 0);
}

TEST_F(ShopTest, TheShopTakesInCoinsTheMissionStored) {
    openShop();
    Kopa::CoinManager::Instance->AddCoins(10);
    // The manager from the first shop lives on holding 10, so reading 50 after reopening shows
    // that the balance was fetched from the store again.
    prefs.setInt("COINS", 50);  // a mission adds to the store directly
    CharacterScroller& sc = openShop();
    EXPECT_EQ(Kopa::CoinManager::Instance->Coins, 50);
    EXPECT_EQ(sc.totalCoins->text, "$50");
}

}  // namespace
}  // namespace menus::test
