// The application window and its OpenGL 3.3 core context, on SDL2. It turns SDL's events into
// WindowEvents, swaps the frame and switches fullscreen and vsync. Headless runs never open one.
//
// Works with SDL_VIDEODRIVER=offscreen (EGL, no display server) and under an X server. When no
// display or no GL context is available, open() returns null and says why.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/render/window_event.h"

namespace rf {

// How the window opens.
struct WindowSettings {
    std::string title = "Rotorfall";
    int width = 1280;  // drawable width in pixels, > 0
    int height = 720;  // drawable height in pixels, > 0
    bool resizable = true;
    bool fullscreen = false;  // borderless at desktop size
    bool vsync = true;        // swap waits for the display's refresh where the driver can
};

class Window {
  public:
    // Opens the window and makes its GL context current. On failure returns null and writes a
    // one-line reason to `error` (no display, no GL 3.3 core context, ...).
    static std::unique_ptr<Window> open(const WindowSettings& settings, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Appends every pending event to `out` (which the caller clears and reuses). Gamepads are
    // opened and closed here as they are plugged in and out.
    void pollEvents(std::vector<WindowEvent>& out);
    // Shows the frame drawn since the last swap.
    void swap();

    int width() const;  // drawable size in pixels
    int height() const;
    bool isFullscreen() const;
    void setFullscreen(bool on);
    bool vsync() const;
    void setVsync(bool on);
    void setTitle(const std::string& title);
    // Hides and captures the cursor (relative mouse mode) when locked.
    void setCursorLocked(bool locked);
    // Name of the SDL video driver in use ("offscreen", "x11", ...).
    const char* videoDriver() const;

  private:
    struct State;
    explicit Window(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

}  // namespace rf
