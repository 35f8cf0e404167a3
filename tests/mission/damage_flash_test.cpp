// The damage effect: a fading red flash per hit and a steady edge while "Die" is set.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "mission/damage_flash.h"
#include "mission_fixture.h"
#include "platform/ui/ui_image.h"

namespace mission::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class DamageFlashTest : public MissionTest {
  protected:
    DamageFlashTest() {
        rf::SceneObject& overlay = engine.scene().createObject("Damage");
        image = overlay.addComponent<rf::UiImage>();
        flash = overlay.addComponent<DamageFlash>();
        for (int i = 0; i < 2; ++i) {
            rf::SceneObject& strip = engine.scene().createObject("Edge", &overlay);
            edges.push_back(strip.addComponent<rf::UiImage>());
            flash->edges.push_back(edges.back());
        }
        engine.runFrame(kFrame);
    }
    rf::UiImage* image;
    DamageFlash* flash;
    std::vector<rf::UiImage*> edges;
};

TEST_F(DamageFlashTest, AHitFlashesAtFullStrengthInItsFrameAndFadesOutOverTheFlashTime) {
    EXPECT_FLOAT_EQ(image->color.a, 0.0f);
    flash->setTrigger("Hit");
    engine.runFrame(kFrame);
    EXPECT_FLOAT_EQ(image->color.a, flash->flashColor.a);
    EXPECT_FLOAT_EQ(image->color.r, flash->flashColor.r);
    float last = image->color.a;
    for (int i = 0; i < 10; ++i) {
        engine.runFrame(kFrame);
        EXPECT_LT(image->color.a, last);
        last = image->color.a;
    }
    runSeconds(flash->flashSeconds);
    EXPECT_FLOAT_EQ(image->color.a, 0.0f);
    EXPECT_FLOAT_EQ(edges[0]->color.a, 0.0f);
}

TEST_F(DamageFlashTest, DieShowsTheEdgeUntilCleared) {
    sendMessage(flash->object(), "SetDie", true);
    engine.runFrame(kFrame);
    EXPECT_TRUE(flash->getBool("Die"));
    for (rf::UiImage* e : edges) {
        EXPECT_FLOAT_EQ(e->color.a, flash->edgeColor.a);
    }
    EXPECT_FLOAT_EQ(image->color.a, 0.0f);
    flash->setBool("Die", false);
    engine.runFrame(kFrame);
    EXPECT_FLOAT_EQ(edges[1]->color.a, 0.0f);
}

TEST_F(DamageFlashTest, AnUnknownParameterWarnsOnceAndChangesNothing) {
    flash->setTrigger("Hurt");
    flash->setTrigger("Hurt");
    flash->setBool("Dead", true);
    engine.runFrame(kFrame);
    EXPECT_FLOAT_EQ(image->color.a, 0.0f);
    EXPECT_FALSE(flash->Die);
    EXPECT_THAT(warnings(), ElementsAre(HasSubstr("trigger parameter \"Hurt\""),
                                        HasSubstr("bool parameter \"Dead\"")));
}

}  // namespace
}  // namespace mission::test
