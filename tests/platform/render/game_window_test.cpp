// The game window turns window events into the input system's events (fingers numbered from 0,
// positions from the bottom-left) and reports quit, focus and resizes to the application.
#include "platform/render/game_window.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/render/window.h"
#include "render_scene_support.h"

namespace rf {
namespace {

// Each test gets a fresh 400 x 200 window beside the headless scene, so every position checked
// below can be worked out from that size.
class GameWindowTest : public test::RenderSceneTest {
  protected:
    void SetUp() override {
        // The last argument, 0, keeps a video driver already set in the environment, so the tests
        // can still be run on a real display.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        const std::string error = window.open(400, 200, false, false);
        if (!error.empty()) {
            GTEST_SKIP() << "no window available: " << error;
        }
        window.pollEvents();  // what the window sends as it opens
    }
    // SDL gives finger positions as fractions of the window, from 0 to 1, whatever its size in
    // pixels.
    static void pushFinger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;  // from the top
        SDL_PushEvent(&e);
    }
    static void pushWindowEvent(Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        SDL_PushEvent(&e);
    }
    // Polling comes first so that the events pushed by a test are already with the input system
    // when the frame runs.
    void frame() {
        window.pollEvents();
        runFrames(1);
    }
    std::span<const Touch> touches() const { return input.state().touches(); }

    GameWindow window;
};

TEST_F(GameWindowTest, FingersAreNumberedFromZeroAndReachTheInputSystem) {
    EXPECT_EQ(uiScreenSize(), (Vec2{400, 200}));
    pushFinger(SDL_FINGERDOWN, 987654321, 0.25f, 0.25f);
    pushFinger(SDL_FINGERDOWN, 55, 0.5f, 0.5f);
    frame();
    ASSERT_EQ(touches().size(), 2u);
    EXPECT_EQ(touches()[0].fingerId, 0);
    // 0.25 x 400 = 100 across; 0.25 x 200 = 50 from the top, which is 150 from the bottom.
    EXPECT_EQ(touches()[0].position, (Vec2{100, 150}));
    EXPECT_EQ(touches()[1].fingerId, 1);

    pushFinger(SDL_FINGERUP, 987654321, 0.25f, 0.25f);
    // Two frames go by before the count, so that a touch ending in the first has left the list by
    // the second. The remaining finger keeps number 1.
    frame();
    frame();
    ASSERT_EQ(touches().size(), 1u);
    EXPECT_EQ(touches()[0].fingerId, 1);
    // A new finger takes the lowest free number, as phones number them.
    pushFinger(SDL_FINGERDOWN, 77, 0.75f, 0.75f);
    frame();
    ASSERT_EQ(touches().size(), 2u);
    EXPECT_EQ(touches()[0].fingerId, 0);
    EXPECT_EQ(touches()[0].position, (Vec2{300, 50}));

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_r;
    SDL_PushEvent(&key);
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_LEFT;
    // Mouse positions are in pixels, unlike the fractions of fingers, but also from the top: y 20
    // of 200 becomes 180.
    click.button.x = 10;
    click.button.y = 20;
    SDL_PushEvent(&click);
    frame();
    EXPECT_TRUE(input.state().keyDown("R"));
    EXPECT_TRUE(input.state().mouseButtonDown(0));
    EXPECT_EQ(input.state().mousePosition(), (Vec2{10, 180}));
}

TEST_F(GameWindowTest, QuitFocusAndResizeAreReported) {
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    WindowReport report = window.pollEvents();
    EXPECT_TRUE(report.focusLost);
    EXPECT_FALSE(report.quit);

    SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 320, 240);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // One poll must drain the whole queue, since the resize and the quit are both expected in the
    // same report.
    report = window.pollEvents();
    EXPECT_TRUE(report.quit);
    EXPECT_TRUE(report.resized);
    EXPECT_EQ(uiScreenSize(), (Vec2{320, 240}));
    EXPECT_EQ(window.window()->width(), 320);
}

// A window that was never opened must take every call: polling reports no quit, while the
// screenshot and a zero width each return a non-empty error text.
TEST(GameWindowClosed, DoesNothingAndSaysWhy) {
    GameWindow window;
    EXPECT_FALSE(window.isOpen());
    EXPECT_FALSE(window.pollEvents().quit);
    window.present();
    EXPECT_NE(window.screenshot("unused.png"), "");
    EXPECT_NE(window.open(0, 100, false, false), "");
    EXPECT_FALSE(window.isOpen());
}

}  // namespace
}  // namespace rf
