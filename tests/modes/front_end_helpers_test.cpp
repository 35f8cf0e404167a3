// The demo helpers: any start button loads the second scene, the quit input quits.
#include <gtest/gtest.h>

#include "front_end_fixture.h"
#include "modes/vex_demo.h"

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

}  // namespace
}  // namespace modes::test
