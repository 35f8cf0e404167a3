// GameWindow: the application's windowed front end. It opens the window and its renderer, hands
// the renderer to the installed RenderSystem, turns the window's events into InputEvents for the
// installed InputSystem each frame, reports what the application must act on (quit, focus,
// resize), shows each frame and saves screenshots.
//
// Frame loop of a windowed run (the render system is installed before open()):
//   GameWindow window;
//   if (std::string error = window.open(1280, 720, fullscreen, vsync); !error.empty()) ...
//   while (running) {
//       const WindowReport report = window.pollEvents();   // input queued for this frame
//       if (report.quit) break;   if (report.focusLost) prefs.flush();
//       engine.runFrame(dt);                               // the render system draws
//       if (shotDue) window.screenshot(path);              // before present()
//       window.present();
//   }
// With SDL_VIDEODRIVER=offscreen it runs without any display server, screenshots included.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/input/finger_numbering.h"
#include "platform/render/window_event.h"

namespace rf {

class Renderer;
class Window;

// What one pollEvents() saw that the application acts on.
struct WindowReport {
    bool quit = false;         // the user or the system asked to close: save and end the run
    bool focusLost = false;    // the window went to the background: save now
    bool focusGained = false;  // it came back
    bool resized = false;      // the drawable size changed (the UI screen size follows)
};

class GameWindow {
  public:
    GameWindow();
    // Takes the renderer back from the render system, then closes the window.
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Opens a width x height window (pixels, > 0) with its renderer, sets the UI screen size to
    // its drawable size and gives the renderer to renderSystem(). Returns "" on success, else why
    // it could not (no display, no GL 3.3 core context, ...); the window then stays closed.
    std::string open(int width, int height, bool fullscreen, bool vsync);
    bool isOpen() const { return window_ != nullptr; }

    // Reads every pending window event: keys, mouse, fingers (numbered from 0 as phones do) and
    // gamepads go to inputSystem() (dropped when none is installed); a resize updates the UI
    // screen size. Call once per frame before Engine::runFrame.
    WindowReport pollEvents();
    // Shows the frame the render system drew.
    void present();
    // Writes the frame drawn last (before present()) to a PNG file. Returns "" on success, else
    // why not.
    std::string screenshot(const std::string& path);

    // Null while closed.
    Window* window() const { return window_.get(); }
    Renderer* renderer() const { return renderer_.get(); }

  private:
    void close();

    std::unique_ptr<Window> window_;
    std::unique_ptr<Renderer> renderer_;
    FingerNumbering fingers_;
    std::vector<WindowEvent> events_;
};

}  // namespace rf
