/*
 * Owns the window and its renderer as a pair and connects them to the render, UI and input
 * systems. open creates both and hands the renderer to the RenderSystem; close undoes this in
 * reverse. pollEvents turns window events into queued input events and a report for the caller,
 * with fingers_ keeping the touch numbers from one poll to the next. present and screenshot act on
 * the open pair. open and screenshot return an error text, empty on success.
 */
#include "platform/render/game_window.h"

#include <string_view>

#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/render/render_system.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"
#include "platform/ui/ui_screen.h"

namespace rf {
namespace {

Vec2 positionOf(const WindowEvent& e) {
    return {e.x, e.y};
}

// The input event for a window event that is input, or false.
bool toInputEvent(const WindowEvent& e, FingerNumbering& fingers, InputEvent& out) {
    const std::string_view name = e.name;
    switch (e.type) {
        case WindowEventType::KeyDown:
            // Held keys stay down in the input state; the system's auto-repeat adds nothing.
            if (e.repeat) {
                return false;
            }
            out = InputEvent::keyDown(name);
            return true;
        case WindowEventType::KeyUp:
            out = InputEvent::keyUp(name);
            return true;
        case WindowEventType::MouseButtonDown:
            out = InputEvent::mouseButtonDown(int(e.button), positionOf(e));
            return true;
        case WindowEventType::MouseButtonUp:
            out = InputEvent::mouseButtonUp(int(e.button), positionOf(e));
            return true;
        case WindowEventType::MouseMotion:
            out = InputEvent::mouseMove(positionOf(e));
            return true;
        case WindowEventType::MouseWheel:
            out = InputEvent::mouseWheel(e.dy);
            return true;
        case WindowEventType::FingerDown: {
            // press, find and release map the window's finger id to the number the input events
            // carry. A negative result means the finger has none, and the event is dropped even
            // though out was written.
            const int finger = fingers.press(e.fingerId);
            out = InputEvent::fingerDown(finger, positionOf(e));
            return finger >= 0;
        }
        case WindowEventType::FingerMove: {
            const int finger = fingers.find(e.fingerId);
            out = InputEvent::fingerMove(finger, positionOf(e));
            return finger >= 0;
        }
        case WindowEventType::FingerUp: {
            const int finger = fingers.release(e.fingerId);
            out = InputEvent::fingerUp(finger, positionOf(e));
            return finger >= 0;
        }
        case WindowEventType::GamepadAdded:
            out = InputEvent::gamepadConnected(e.gamepadId);
            return true;
        case WindowEventType::GamepadRemoved:
            out = InputEvent::gamepadDisconnected(e.gamepadId);
            return true;
        case WindowEventType::GamepadButtonDown:
            out = InputEvent::gamepadButtonDown(e.gamepadId, name);
            return true;
        case WindowEventType::GamepadButtonUp:
            out = InputEvent::gamepadButtonUp(e.gamepadId, name);
            return true;
        case WindowEventType::GamepadAxis:
            out = InputEvent::gamepadAxis(e.gamepadId, name, e.axisValue);
            return true;
        case WindowEventType::Quit:
        case WindowEventType::Resized:
        case WindowEventType::FocusLost:
        case WindowEventType::FocusGained:
            break;
    }
    return false;
}

}  // namespace

GameWindow::GameWindow() = default;

GameWindow::~GameWindow() {
    close();
}

std::string GameWindow::open(int width, int height, bool fullscreen, bool vsync) {
    // Lets go of the pair from an earlier open, so open can be called again with other settings.
    close();
    WindowSettings settings;
    settings.width = width;
    settings.height = height;
    settings.fullscreen = fullscreen;
    settings.vsync = vsync;
    std::string error;
    window_ = Window::open(settings, error);
    if (window_ == nullptr) {
        return error;
    }
    renderer_ = Renderer::create(*window_, error);
    if (renderer_ == nullptr) {
        // The pair exists together or not at all; the other methods rely on this and test just one
        // of the two.
        window_.reset();
        return error;
    }
    setUiScreenSize(float(window_->width()), float(window_->height()));
    if (RenderSystem* system = renderSystem()) {
        // The RenderSystem gets a plain pointer while ownership stays here, so close has to take
        // it back before the renderer is destroyed.
        system->setRenderer(renderer_.get());
    }
    return {};
}

void GameWindow::close() {
    // Clears the RenderSystem's renderer only if it is this window's, so that closing does not
    // disconnect another one set since. With nothing open this does no harm, which open and the
    // destructor rely on.
    if (RenderSystem* system = renderSystem();
        system != nullptr && renderer_ != nullptr && system->renderer() == renderer_.get()) {
        system->setRenderer(nullptr);
    }
    // The renderer's GL objects go while the window's context is still there.
    renderer_.reset();
    window_.reset();
    // Fingers still down when the window goes get no release event from it, so the numbering
    // starts afresh.
    fingers_ = {};
}

// Quit and focus changes are only reported; acting on them is up to the caller. With no window the
// report stays as constructed.
WindowReport GameWindow::pollEvents() {
    WindowReport report;
    if (window_ == nullptr) {
        return report;
    }
    window_->setCursorLocked(Input::cursorLocked());
    events_.clear();
    window_->pollEvents(events_);
    InputSystem* input = inputSystem();
    for (const WindowEvent& e : events_) {
        switch (e.type) {
            case WindowEventType::Quit:
                report.quit = true;
                break;
            case WindowEventType::FocusLost:
                report.focusLost = true;
                break;
            case WindowEventType::FocusGained:
                report.focusGained = true;
                break;
            case WindowEventType::Resized:
                report.resized = true;
                // The UI size changes here, before the later events of the same batch are handled.
                setUiScreenSize(float(e.width), float(e.height));
                break;
            default: {
                InputEvent event;
                // toInputEvent has to come before the null test: without an input system the
                // events are dropped, but finger presses and releases still keep fingers_ up to
                // date.
                if (toInputEvent(e, fingers_, event) && input != nullptr) {
                    input->queue(event);
                }
                break;
            }
        }
    }
    return report;
}

void GameWindow::present() {
    if (window_ != nullptr) {
        window_->swap();
    }
}

std::string GameWindow::screenshot(const std::string& path) {
    if (renderer_ == nullptr) {
        return "no window is open";
    }
    Image image;
    if (!renderer_->readPixels(image)) {
        return "the frame could not be read back (see the log)";
    }
    std::string error;
    if (!savePng(image, path, error)) {
        return error;
    }
    return {};
}

}  // namespace rf
