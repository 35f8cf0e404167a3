// The damage effect: the "damage_vfx" animator's states shown on the HUD images, a fading red
// flash per hit and a steady edge while "Die" is set.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "mission/damage_flash.h"
#include "mission_fixture.h"
#include "platform/animation/animator.h"
#include "platform/ui/ui_image.h"

namespace mission::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Length of the hit state that the tests reckon with, so it has to agree with the controller's
// own. One frame of 1/60 s is 1/24 of it, which makes firstFrameAlpha 23/24 of the flash colour's
// alpha.
constexpr float kHitSeconds = 0.4f;

class DamageFlashTest : public MissionTest {
  protected:
    // Each strip goes both into the fixture's list, which expectEdge reads, and into the
    // component's own, which it colours. The frame at the end lets the component write its resting
    // colours before a test looks at them.
    DamageFlashTest() {
        rf::SceneObject& overlay = engine.scene().createObject("Damage");
        image = overlay.addComponent<rf::UiImage>();
        animator = &damageEffect(overlay);
        flash = overlay.addComponent<DamageFlash>();
        for (int i = 0; i < 2; ++i) {
            rf::SceneObject& strip = engine.scene().createObject("Edge", &overlay);
            edges.push_back(strip.addComponent<rf::UiImage>());
            flash->edges.push_back(edges.back());
        }
        engine.runFrame(kFrame);
    }
    void expectEdge(float alpha) {
        for (rf::UiImage* e : edges) {
            EXPECT_FLOAT_EQ(e->color.a, alpha);
        }
    }
    // The animator has already played one frame of the hit when the images are coloured.
    float firstFrameAlpha() const { return flash->flashColor.a * (1.0f - kFrame / kHitSeconds); }
    rf::UiImage* image;
    rf::Animator* animator;
    DamageFlash* flash;
    std::vector<rf::UiImage*> edges;
};

TEST_F(DamageFlashTest, AHitFlashesAtFullStrengthInItsFrameAndFadesOutOverTheHitState) {
    EXPECT_FLOAT_EQ(image->color.a, 0.0f);
    animator->setTrigger("Hit");
    engine.runFrame(kFrame);
    EXPECT_NEAR(image->color.a, firstFrameAlpha(), 1e-5f);
    EXPECT_FLOAT_EQ(image->color.r, flash->flashColor.r);
    float last = image->color.a;
    // With the frame above this makes 11 of the hit's 24 frames, so the fade is still running and
    // every step must be strictly darker in alpha.
    for (int i = 0; i < 10; ++i) {
        engine.runFrame(kFrame);
        EXPECT_LT(image->color.a, last);
        last = image->color.a;
    }
    // Another 24 frames bring the total to 35, well past the end of the hit state.
    runSeconds(kHitSeconds);
    EXPECT_TRUE(animator->currentStateIs(0, "Idle"));
    EXPECT_FLOAT_EQ(image->color.a, 0.0f);
    expectEdge(0.0f);
}

TEST_F(DamageFlashTest, AnotherHitRestartsTheFlash) {
    animator->setTrigger("Hit");
    // 0.2 s is 12 frames, half of the hit.
    runSeconds(kHitSeconds / 2);
    const float faded = image->color.a;
    animator->setTrigger("Hit");
    engine.runFrame(kFrame);
    EXPECT_GT(image->color.a, faded);
    // Matching the first-frame value shows that the state starts over from its beginning instead
    // of going on from where it had faded to.
    EXPECT_NEAR(image->color.a, firstFrameAlpha(), 1e-5f);
}

TEST_F(DamageFlashTest, DieShowsTheEdgeUntilClearedAndAHitStillFlashesOverIt) {
    animator->setBool("Die", true);
    engine.runFrame(kFrame);
    expectEdge(flash->edgeColor.a);
    EXPECT_FLOAT_EQ(image->color.a, 0.0f);

    animator->setTrigger("Hit");
    engine.runFrame(kFrame);
    EXPECT_GT(image->color.a, 0.0f);
    expectEdge(flash->edgeColor.a);
    // Twice the hit's length, so the flash is over while the edge must be unchanged.
    runSeconds(2 * kHitSeconds);
    EXPECT_FLOAT_EQ(image->color.a, 0.0f);
    expectEdge(flash->edgeColor.a);  // the last-life state loops for as long as Die is set

    animator->setBool("Die", false);
    engine.runFrame(kFrame);
    expectEdge(0.0f);
}

TEST_F(DamageFlashTest, AnUnknownParameterWarnsOnceAndChangesNothing) {
    animator->setTrigger("Hurt");
    animator->setTrigger("Hurt");
    animator->setBool("Dead", true);
    engine.runFrame(kFrame);
    EXPECT_FLOAT_EQ(image->color.a, 0.0f);
    expectEdge(0.0f);
    EXPECT_FALSE(animator->getBool("Die"));
    // Exactly two entries in this order: the second "Hurt" must add none.
    EXPECT_THAT(warnings(), ElementsAre(HasSubstr("'Hurt'"), HasSubstr("'Dead'")));
}

TEST_F(DamageFlashTest, WithoutAnAnimatorNothingShowsAndItIsLoggedOnce) {
    rf::SceneObject& bare = engine.scene().createObject("Bare");
    rf::UiImage* plain = bare.addComponent<rf::UiImage>();
    // Opaque red to begin with, so an alpha of 0 can only come from the component clearing the
    // image.
    plain->color = {1, 0, 0, 1};
    bare.addComponent<DamageFlash>();
    engine.runFrame(kFrame);
    // The second frame is there to catch a warning repeated per frame.
    engine.runFrame(kFrame);
    EXPECT_FLOAT_EQ(plain->color.a, 0.0f);
    EXPECT_THAT(warnings(), ElementsAre(HasSubstr("no Animator")));
}

}  // namespace
}  // namespace mission::test
