// A scene link follows its button, and its cancel input when it has one.
#include <gtest/gtest.h>

#include "menus/scene_link.h"
#include "menus_fixture.h"

namespace menus::test {
namespace {

class SceneLinks : public MenusTest {
  protected:
    SceneLinks() { input.loadMap(std::string(ROTORFALL_ASSETS_DIR) + "/input/input_map.json"); }
    void tap(const char* key) {
        input.queue(rf::InputEvent::keyDown(key));
        frames(1);
        input.queue(rf::InputEvent::keyUp(key));
        frames(1);
    }
};

TEST_F(SceneLinks, ALinkFollowsItsButtonAndItsCancelInput) {
    auto* link = scene().createObject("Back").addComponent<SceneLink>();
    link->sceneName = "Shop";
    tap("Escape");  // no cancel input set
    EXPECT_TRUE(engine.loadHistory().empty());
    link->Load();
    frames(1);
    EXPECT_EQ(lastLoad(), "Shop");

    link = scene().createObject("Back").addComponent<SceneLink>();
    link->sceneName = "Menu";
    link->cancelInput = "Cancel";
    tap("Escape");
    EXPECT_EQ(lastLoad(), "Menu");
}

}  // namespace
}  // namespace menus::test
