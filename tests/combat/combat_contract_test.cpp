/*
 * Delivers one Hit to a component and checks which calls arrive and in what order, then pins the
 * team and layer rules that go with it. Fighter registers four operations by name, and each
 * appends its name and argument to a shared list that the test compares with the expected
 * sequence. The type is registered before the component is added, and the list is emptied before
 * the hit.
 */
#include "combat/combat_contract.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/type_registry.h"

namespace combat {
namespace {

std::vector<std::string> heard;

class Fighter : public rf::Component {
  public:
    void PlayerTeam(int team) { heard.push_back("PlayerTeam " + std::to_string(team)); }
    void BulletPos(rf::Vec3 p) { heard.push_back("BulletPos " + std::to_string(int(p.x))); }
    void ApplyTempMod(float t) { heard.push_back("ApplyTempMod " + std::to_string(int(t))); }
    void ApplyDamage(int d) {
        heard.push_back("ApplyDamage " + std::to_string(d));
        // The receiver destroys its own object inside the last call, so deliverHit must also cope
        // with a target that is gone when ApplyDamage returns.
        rf::liveScene().destroyImmediate(object());
    }
    static void describe(rf::TypeBuilder<Fighter>& t) {
        t.op("PlayerTeam", &Fighter::PlayerTeam).op("BulletPos", &Fighter::BulletPos);
        t.op("ApplyTempMod", &Fighter::ApplyTempMod).op("ApplyDamage", &Fighter::ApplyDamage);
    }
};

TEST(CombatContract, AHitArrivesInTheFixedOrder) {
    rf::TypeRegistry::global().add<Fighter>("Fighter");
    rf::Engine engine;
    rf::SceneObject& o = engine.scene().createObject("enemy");
    o.addComponent<Fighter>();
    heard.clear();
    deliverHit(o, Hit{.attackerTeam = 0, .from = {3, 0, 0}, .temperature = -2, .damage = 25});
    EXPECT_THAT(heard, testing::ElementsAre("PlayerTeam 0", "BulletPos 3", "ApplyTempMod -2",
                                            "ApplyDamage 25"));
}

TEST(CombatContract, TeamRules) {
    EXPECT_FALSE(teamsMayHit(1, 1));
    EXPECT_TRUE(teamsMayHit(1, 0));
    EXPECT_EQ(storedEnemyTeam(0, 0), -1);
    EXPECT_EQ(storedEnemyTeam(1, 0), 1);
    EXPECT_EQ(layers::kSightMask, rf::layerBit(8) | rf::layerBit(9) | rf::layerBit(14));
    EXPECT_EQ(layers::kSplatMask, rf::layerBit(0) | rf::layerBit(8));
}

}  // namespace
}  // namespace combat
