// The three persistent single-instance managers and the coin balance.
#include <gtest/gtest.h>

#include "menus/character_manager.h"
#include "menus/coin_manager.h"
#include "menus/sound_manager.h"
#include "menus_fixture.h"

namespace menus::test {
namespace {

// Checks that the first manager of a kind outlives scene loads while a later copy vanishes, and
// that the coin balance and its stored value stay in step. The typed suite runs one test body per
// manager type, building its scenes in callbacks handed to loadScene. The coin tests compare a
// manager's Coins field with the "COINS" preference and the announced values.
template <typename Manager>
class PersistentManager : public MenusTest {
  protected:
    // Loads a scene that places one manager on an object of that name.
    void loadWithManager(const std::string& sceneName, const std::string& objectName) {
        loadScene(sceneName, [objectName](rf::Scene& s) {
            s.createObject(objectName).template addComponent<Manager>();
        });
    }
};

using Managers = testing::Types<CharacterManager, Kopa::CoinManager, Kopa::SoundManager>;
TYPED_TEST_SUITE(PersistentManager, Managers);

TYPED_TEST(PersistentManager, TheFirstSurvivesSceneLoadsAndLaterOnesRemoveThemselvesAtOnce) {
    this->loadWithManager("Startup", "First");
    TypeParam* first = TypeParam::Instance.get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->object().name(), "First");

    bool duplicateGoneAtOnce = false;
    this->loadScene("Shop", [&](rf::Scene& s) {
        s.createObject("Duplicate").template addComponent<TypeParam>();
        // Looked up inside the builder, so a removal put off to a later frame would fail here.
        duplicateGoneAtOnce = s.find("Duplicate") == nullptr;
    });
    EXPECT_TRUE(duplicateGoneAtOnce);
    EXPECT_EQ(TypeParam::Instance.get(), first);
    EXPECT_EQ(this->scene().find("First"), &first->object());
    this->frames(2);
    EXPECT_EQ(TypeParam::Instance.get(), first);
}

class Coins : public MenusTest {
  protected:
    Kopa::CoinManager& manager(int initialCoins = 0) {
        Kopa::CoinManager& m = *scene().createObject("Coins").addComponent<Kopa::CoinManager>();
        // Set before the first frame, which is when the starting balance is settled.
        m.initialCoins = initialCoins;
        frames(1);
        return m;
    }
};

TEST_F(Coins, StartWithTheStoredBalanceOrTheInitialOne) {
    EXPECT_EQ(manager(25).Coins, 25);
    // Otherwise the first manager would live on and the second would remove itself as a duplicate.
    // The stored 0 must then win over the initial 25: zero counts as a balance.
    engine.scene().clearAll();
    prefs.setInt("COINS", 0);
    EXPECT_EQ(manager(25).Coins, 0);
}

TEST_F(Coins, ChangesAreStoredAndAnnouncedWithoutABoundCheck) {
    Kopa::CoinManager& m = manager();
    std::vector<int> announced;
    const int sub =
        Kopa::CoinManager::CoinsUpdated.subscribe([&](int c) { announced.push_back(c); });
    m.AddCoins(30);
    m.RemoveCoins(50);
    EXPECT_EQ(m.Coins, -20);
    EXPECT_EQ(prefs.getInt("COINS", 0), -20);
    // -20 + 2147483647 is 2147483627 and still fits; the next 100 would overflow and is cut to
    // 2147483647.
    m.AddCoins(INT32_MAX);
    m.AddCoins(100);  // kept within the stored integer's range
    EXPECT_EQ(m.Coins, INT32_MAX);
    EXPECT_EQ(announced, (std::vector<int>{30, -20, INT32_MAX - 20, INT32_MAX}));
    Kopa::CoinManager::CoinsUpdated.unsubscribe(sub);
    EXPECT_TRUE(Kopa::CoinManager::CoinsUpdated.hasSubscribers());  // the do-nothing one
}

}  // namespace
}  // namespace menus::test
