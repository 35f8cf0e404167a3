// Window events: SDL events pushed into the queue come back as our own events, with
// positions in pixels from the bottom-left.
#include "platform/render/window.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace rf {
namespace {

class WindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        std::string error;
        WindowSettings settings;
        settings.width = 400;
        settings.height = 200;
        window = Window::open(settings, error);
        if (window == nullptr) {
            GTEST_SKIP() << "no window available: " << error;
        }
        std::vector<WindowEvent> startup;
        window->pollEvents(startup);  // drop what the window sends as it opens
    }
    std::unique_ptr<Window> window;
};

TEST_F(WindowTest, FingersKeysAndMouseBecomeEngineEvents) {
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 7;
    finger.tfinger.x = 0.25f;
    finger.tfinger.y = 0.25f;  // from the top
    SDL_PushEvent(&finger);
    // A mouse event SDL made up from a touch must not arrive as a second pointer.
    SDL_Event synthetic{};
    synthetic.type = SDL_MOUSEBUTTONDOWN;
    synthetic.button.which = SDL_TOUCH_MOUSEID;
    synthetic.button.button = SDL_BUTTON_LEFT;
    SDL_PushEvent(&synthetic);
    SDL_Event mouse{};
    mouse.type = SDL_MOUSEBUTTONDOWN;
    mouse.button.which = 0;
    mouse.button.button = SDL_BUTTON_RIGHT;
    mouse.button.x = 10;
    mouse.button.y = 20;
    SDL_PushEvent(&mouse);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_r;
    SDL_PushEvent(&key);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);

    std::vector<WindowEvent> events;
    window->pollEvents(events);
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].type, WindowEventType::FingerDown);
    EXPECT_EQ(events[0].fingerId, 7);
    EXPECT_FLOAT_EQ(events[0].x, 100);
    EXPECT_FLOAT_EQ(events[0].y, 150);
    EXPECT_EQ(events[1].type, WindowEventType::MouseButtonDown);
    EXPECT_EQ(events[1].button, MouseButton::Right);
    EXPECT_FLOAT_EQ(events[1].x, 10);
    EXPECT_FLOAT_EQ(events[1].y, 180);
    EXPECT_EQ(events[2].type, WindowEventType::KeyDown);
    EXPECT_STREQ(events[2].name, "R");
    EXPECT_EQ(events[3].type, WindowEventType::Quit);
}

TEST(WindowOpen, ABadSizeIsAnErrorNotACrash) {
    std::string error;
    WindowSettings settings;
    settings.width = 0;
    EXPECT_EQ(Window::open(settings, error), nullptr);
    EXPECT_NE(error.find("size"), std::string::npos);
}

}  // namespace
}  // namespace rf
