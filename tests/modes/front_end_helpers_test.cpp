// The small front-end helpers: any start button loads the second scene, the quit input quits,
// the mode label names the mode chosen in the title.
#include <gtest/gtest.h>

#include "front_end_fixture.h"
#include "modes/vex_demo.h"
#include "modes/vex_mode_label.h"
#include "platform/ui/ui_text.h"

namespace modes::test {
namespace {

class FrontEndHelpers : public FrontEndTest {};

TEST_F(FrontEndHelpers, AnyPlayersStartButtonLoadsTheSecondSceneOfTheList) {
    for (int pad = 1; pad <= 4; ++pad) {
        SCOPED_TRACE(pad);
        scene().createObject("Demo").addComponent<VexDemoLoad>();
        frame({rf::InputEvent::gamepadConnected(pad)});
        const size_t loads = engine.loadHistory().size();
        padTap(pad, "a");  // not a start button
        EXPECT_EQ(engine.loadHistory().size(), loads);
        // Pads take the lowest free slot: this one is player `pad`'s.
        padTap(pad, "start");
        EXPECT_EQ(lastLoad(), "Menu");
    }
}

TEST_F(FrontEndHelpers, TheQuitInputQuitsTheApplication) {
    scene().createObject("Demo").addComponent<VexDemoControl>();
    tap("Q");
    EXPECT_FALSE(engine.quitRequested());
    tap("Escape");
    EXPECT_TRUE(engine.quitRequested());
}

TEST_F(FrontEndHelpers, TheModeLabelNamesTheChosenMode) {
    using Mode = VexPlayerSettings::GameMode;
    const std::pair<Mode, const char*> cases[] = {{Mode::SinglePlayer, "SINGLE PLAYER"},
                                                  {Mode::DeathMatch, "DEATHMATCH"},
                                                  {Mode::TowerDefense, "TOWER DEFENSE"}};
    for (const auto& [mode, name] : cases) {
        settings->TypeSelected = mode;
        rf::SceneObject& o = scene().createObject("Mode");
        auto* text = o.addComponent<rf::UiText>();
        o.addComponent<VexModeLabel>()->settings = settings;
        frame();
        EXPECT_EQ(text->text, name);
    }
}

}  // namespace
}  // namespace modes::test
