// The "Game" scene drawn offscreen from the helicopter: the tower's floors, the sky around it
// and the heads-up display are all on the screenshot.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "app_fixture.h"
#include "platform/render/game_window.h"
#include "platform/render/image.h"

namespace rf::app {
namespace {

class MissionPicture : public AppRun {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        GameWindow probe;
        if (const std::string error = probe.open(64, 64, false, false); !error.empty()) {
            GTEST_SKIP() << "no window available: " << error;
        }
    }

    // Pixels of a rectangle (from the bottom-left) for which `test` holds.
    static int count(const Image& image, int x0, int y0, int x1, int y1,
                     const std::function<bool(Color)>& test) {
        int n = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                n += test(image.pixel(x, y)) ? 1 : 0;
            }
        }
        return n;
    }
};

TEST_F(MissionPicture, TheGameSceneShowsTheTowerTheSkyAndTheHud) {
    options.headless = false;
    options.scene = "Game";
    options.frames = 60;
    options.screenshot = (scratch_ / "game.png").string();
    ASSERT_EQ(run(), kExitOk);
    Image shot;
    std::string error;
    ASSERT_TRUE(loadImage(options.screenshot, shot, error)) << error;
    ASSERT_EQ(shot.width, 1280);
    ASSERT_EQ(shot.height, 720);

    // The mission number in white and the coins in gold on the top bar.
    const auto white = [](Color c) { return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f; };
    const auto gold = [](Color c) { return c.r > 0.85f && c.g > 0.6f && c.b < 0.4f; };
    EXPECT_GT(count(shot, 480, 650, 800, 720, white), 300);
    EXPECT_GT(count(shot, 1080, 650, 1270, 720, gold), 150);
    // Sky above the tower: blue more than red.
    const auto sky = [](Color c) { return c.b > c.r + 0.1f; };
    EXPECT_GT(count(shot, 0, 560, 1280, 640, sky), 20000);
    // The lit concrete of the floors in the lower middle: warm, light grey.
    const auto concrete = [](Color c) { return c.r > 0.5f && c.r >= c.b && c.g >= c.b; };
    EXPECT_GT(count(shot, 320, 80, 960, 300, concrete), 50000);
}

}  // namespace
}  // namespace rf::app
