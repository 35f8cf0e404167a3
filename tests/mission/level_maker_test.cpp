// LevelMaker: a random chain of 3 to 8 pieces and a closing piece, each at the last one's link.
#include <gtest/gtest.h>

#include <set>

#include "mission/level_maker.h"
#include "mission_fixture.h"
#include "platform/core/random.h"

namespace mission::test {
namespace {

class LevelMakerTest : public MissionTest {
  protected:
    // A piece of `length` along z with its link point (child 1) at the far end.
    rf::SceneObject& piece(const std::string& name, float length) {
        // The order of creation matters: "Road" becomes child 0 and "Link" child 1, the place
        // where the link point is expected.
        rf::SceneObject& p = engine.templates().createObject(name);
        engine.templates().createObject("Road", &p);
        engine.templates().createObject("Link", &p).transform().setLocalPosition({0, 0, length});
        return p;
    }
};

// Builds the chain for 40 fixed seeds and walks it from the start line, adding up piece lengths to
// get each expected position.
TEST_F(LevelMakerTest, PlacesFourToNineClonesEachAtThePreviousLinkPoint) {
    rf::SceneObject& straight = piece("Straight", 10);
    rf::SceneObject& shortPiece = piece("Short", 4);
    rf::SceneObject& end = piece("End", 1);
    std::set<size_t> counts;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        // Seeded before the maker is activated, as the pieces are drawn at that moment; a fixed
        // seed makes a failure repeatable.
        rf::random::seed(seed);
        // Removes the previous seed's chain. The pieces live in the template scene and stay
        // usable.
        engine.scene().clearForLoad();
        rf::SceneObject& start = engine.scene().createObject("Start");
        start.transform().setPosition({2, 0, 5});
        rf::SceneObject& o = engine.scene().createObject("Maker");
        // Kept inactive until the fields are set, since the maker would otherwise build from an
        // empty list of tracks.
        o.setActive(false);
        LevelMaker& maker = *o.addComponent<LevelMaker>();
        maker.Tracks = {&straight, &shortPiece};
        maker.StartLine = &start;
        maker.EndTrack = &end;
        o.setActive(true);  // creation builds the chain

        std::vector<rf::SceneObject*> chain;
        for (const auto& obj : engine.scene().objects()) {
            const std::string& n = obj->name();
            // Clones are roots carrying their template's name, so this leaves out the start line,
            // the maker and each piece's children. The objects come in creation order, which is
            // also the order of the chain.
            if (!obj->parent() && !obj->destroyed() &&
                (n == "Straight" || n == "Short" || n == "End")) {
                chain.push_back(obj.get());
            }
        }
        ASSERT_GE(chain.size(), 4u) << "seed " << seed;
        ASSERT_LE(chain.size(), 9u) << "seed " << seed;
        counts.insert(chain.size());
        EXPECT_EQ(chain.back()->name(), "End");
        float z = 5;
        for (rf::SceneObject* p : chain) {
            EXPECT_FLOAT_EQ(p->transform().position().z, z);
            EXPECT_FLOAT_EQ(p->transform().position().x, 2);
            // Starting at 5, the pieces Straight, Short, Straight, End are expected at 5, 15, 19
            // and 29. The closing piece also adds 4, but nothing is placed after it.
            z += p->name() == "Straight" ? 10 : 4;
        }
    }
    // Each length from 3 + 1 to 8 + 1 must turn up at least once, so both ends of the random range
    // are proved reachable.
    EXPECT_EQ(counts, (std::set<size_t>{4, 5, 6, 7, 8, 9}));
}

TEST_F(LevelMakerTest, ClonesTakeTheMakersRotation) {
    rf::SceneObject& straight = piece("Straight", 10);
    rf::SceneObject& start = engine.scene().createObject("Start");
    rf::SceneObject& o = engine.scene().createObject("Maker");
    o.setActive(false);
    o.transform().setEulerAngles({0, 90, 0});
    LevelMaker& maker = *o.addComponent<LevelMaker>();
    maker.Tracks = {&straight};
    maker.StartLine = &start;
    // The closing piece is the same template, so one name finds the whole chain.
    maker.EndTrack = &straight;
    o.setActive(true);
    std::vector<rf::SceneObject*> clones;
    for (const auto& obj : engine.scene().objects()) {
        if (!obj->parent() && obj->name() == "Straight") {
            clones.push_back(obj.get());
        }
    }
    // Stops the test before the first two clones are indexed.
    ASSERT_GE(clones.size(), 4u);
    EXPECT_NEAR(clones[0]->transform().eulerAngles().y, 90.0f, 1e-3f);
    // The second piece starts where the first one's link lies, turned with it: along +x.
    EXPECT_NEAR(clones[1]->transform().position().x, 10.0f, 1e-4f);
    EXPECT_NEAR(clones[1]->transform().position().z, 0.0f, 1e-4f);
}

}  // namespace
}  // namespace mission::test
