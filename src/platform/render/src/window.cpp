/*
 * Opens the SDL window with its OpenGL context and turns SDL's event queue into the program's own
 * WindowEvent values. open() builds everything into a State, which a Window then owns and which
 * releases it all on destruction. pollEvents() keeps the stored drawable size and the set of open
 * gamepads current while it translates events. Positions leave here in drawable pixels with the
 * origin at the bottom left and y pointing up, unlike SDL's top-left origin.
 */
#include "platform/render/window.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstring>
#include <map>

#include "platform/core/log.h"

namespace rf {

// Owns the SDL handles and remembers the settings last applied. width and height are in drawable
// pixels, not window units.
struct Window::State {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool gamepadsAvailable = false;
    bool vsync = false;
    bool fullscreen = false;
    int width = 0, height = 0;
    // True only when the offscreen video driver runs and finish was found, so swap() can call
    // finish without a null check.
    bool offscreen = false;
    bool cursorLocked = false;
    void (*finish)() = nullptr;
    // Open controllers by joystick instance id.
    std::map<SDL_JoystickID, SDL_GameController*> gamepads;

    // Created once the video subsystem is up; undoes everything open() did.
    State() = default;
    // A copy would release the same SDL handles a second time.
    State(const State&) = delete;
    State& operator=(const State&) = delete;
    // Releases in reverse order of creation: pads before the controller subsystem, the context
    // before its window, and video last. The null checks let a half-built State be destroyed when
    // open() gives up early.
    ~State() {
        for (auto& [id, pad] : gamepads) {
            SDL_GameControllerClose(pad);
        }
        if (context != nullptr) {
            SDL_GL_DeleteContext(context);
        }
        if (window != nullptr) {
            SDL_DestroyWindow(window);
        }
        if (gamepadsAvailable) {
            SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

namespace {

// Longer names are cut to fit the event's fixed buffer. strncpy writes no terminator when the
// source fills the space, so the last byte is set by hand; a null source gives an empty name.
void copyName(char (&dst)[kEventNameCapacity], const char* src) {
    if (src == nullptr) {
        dst[0] = '\0';
        return;
    }
    std::strncpy(dst, src, kEventNameCapacity - 1);
    dst[kEventNameCapacity - 1] = '\0';
}

// The left button and any button not listed here come out as Left.
MouseButton mouseButton(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_RIGHT:
            return MouseButton::Right;
        case SDL_BUTTON_MIDDLE:
            return MouseButton::Middle;
        case SDL_BUTTON_X1:
            return MouseButton::Extra1;
        case SDL_BUTTON_X2:
            return MouseButton::Extra2;
        default:
            return MouseButton::Left;
    }
}

}  // namespace

// Returns null with error filled in when the size, the video subsystem, the window or the context
// fails. Missing gamepads or a refused vsync only log a warning, and the window still opens.
std::unique_ptr<Window> Window::open(const WindowSettings& settings, std::string& error) {
    if (settings.width <= 0 || settings.height <= 0) {
        error = "window size must be positive, got " + std::to_string(settings.width) + "x" +
                std::to_string(settings.height);
        return nullptr;
    }
    // Touches arrive as finger events only; SDL's synthetic mouse events would double them.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display available: ") + SDL_GetError();
        return nullptr;
    }
    // From here on each early return destroys state, which shuts video down again. It must not
    // exist earlier, because its destructor quits the video subsystem unconditionally.
    auto state = std::make_unique<State>();
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
        state->gamepadsAvailable = true;
    } else {
        logWarning(std::string("gamepads unavailable: ") + SDL_GetError());
    }

#ifdef __EMSCRIPTEN__
    // WebGL 2, which is OpenGL ES 3.0: the renderer compiles its shaders as GLSL ES there.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    constexpr const char* kContextName = "WebGL 2";
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    constexpr const char* kContextName = "OpenGL 3.3 core";
#endif
    // These attributes, like the version ones above, only affect windows and contexts created
    // afterwards, so they are set before SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN;
    if (settings.resizable) {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    if (settings.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
#ifdef __EMSCRIPTEN__
    // The page sizes the canvas in CSS pixels; drawing is at the device's own pixels.
    flags |= SDL_WINDOW_ALLOW_HIGHDPI;
#endif
    state->window =
        SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         settings.width, settings.height, flags);
    if (state->window == nullptr) {
        error = std::string("could not open a window: ") + SDL_GetError();
        return nullptr;
    }
    // Creating the context also makes it current, which the glFinish lookup and the swap interval
    // call below rely on.
    state->context = SDL_GL_CreateContext(state->window);
    if (state->context == nullptr) {
        error = std::string("no ") + kContextName + " context: " + SDL_GetError();
        return nullptr;
    }
    state->fullscreen = settings.fullscreen;
    const char* driver = SDL_GetCurrentVideoDriver();
    state->offscreen = driver && std::strcmp(driver, "offscreen") == 0;
    state->finish = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
    state->offscreen = state->offscreen && state->finish != nullptr;
    // The drawable can differ from the requested size, for example in desktop fullscreen, so the
    // real size is read back.
    SDL_GL_GetDrawableSize(state->window, &state->width, &state->height);
    std::unique_ptr<Window> window(new Window(std::move(state)));
    window->setVsync(settings.vsync);
    return window;
}

Window::Window(std::unique_ptr<State> state) : state_(std::move(state)) {}

Window::~Window() = default;

// Drains SDL's queue and appends to out without clearing it. Inside the switch, break leads to the
// push at the bottom, while continue goes on to the next SDL event and reports nothing.
void Window::pollEvents(std::vector<WindowEvent>& out) {
    State& s = *state_;
    // Window coordinates can differ from drawable pixels on high-density screens.
    int windowW = 1, windowH = 1;
    SDL_GetWindowSize(s.window, &windowW, &windowH);
    // Scale from window units to drawable pixels: an 800 wide window with a 1600 wide drawable
    // gives 2. A zero window size falls back to 1 instead of dividing by zero.
    const float toPixelsX = windowW > 0 ? float(s.width) / float(windowW) : 1.0f;
    const float toPixelsY = windowH > 0 ? float(s.height) / float(windowH) : 1.0f;
    const auto pointX = [&](int wx) { return float(wx) * toPixelsX; };
    // Flips y as well as scaling it. With a drawable height of 1200 and a scale of 2, a pointer
    // 150 units below the top lands at 1200 - 300 = 900.
    const auto pointY = [&](int wy) { return float(s.height) - float(wy) * toPixelsY; };

    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
        WindowEvent ev;
        switch (e.type) {
            case SDL_QUIT:
                ev.type = WindowEventType::Quit;
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                ev.type = e.type == SDL_KEYDOWN ? WindowEventType::KeyDown : WindowEventType::KeyUp;
                copyName(ev.name, SDL_GetKeyName(e.key.keysym.sym));
                ev.repeat = e.key.repeat != 0;
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // Mouse events made from touches are dropped here too, since the same touch
                // already arrives as a finger event.
                if (e.button.which == SDL_TOUCH_MOUSEID) {
                    continue;
                }
                ev.type = e.type == SDL_MOUSEBUTTONDOWN ? WindowEventType::MouseButtonDown
                                                        : WindowEventType::MouseButtonUp;
                ev.button = mouseButton(e.button.button);
                ev.x = pointX(e.button.x);
                ev.y = pointY(e.button.y);
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) {
                    continue;
                }
                ev.type = WindowEventType::MouseMotion;
                ev.x = pointX(e.motion.x);
                ev.y = pointY(e.motion.y);
                ev.dx = float(e.motion.xrel) * toPixelsX;
                // Negated to match the flipped y axis, so moving the mouse up gives a positive dy.
                ev.dy = -float(e.motion.yrel) * toPixelsY;
                break;
            case SDL_MOUSEWHEEL:
                if (e.wheel.which == SDL_TOUCH_MOUSEID) {
                    continue;
                }
                ev.type = WindowEventType::MouseWheel;
                ev.dx = e.wheel.preciseX;
                ev.dy = e.wheel.preciseY;
                // With a flipped direction SDL reports the opposite signs, so they are turned back
                // and scrolling means the same on every setup.
                if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
                    ev.dx = -ev.dx;
                    ev.dy = -ev.dy;
                }
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP:
                ev.type = e.type == SDL_FINGERDOWN     ? WindowEventType::FingerDown
                          : e.type == SDL_FINGERMOTION ? WindowEventType::FingerMove
                                                       : WindowEventType::FingerUp;
                ev.fingerId = e.tfinger.fingerId;
                // Finger coordinates are 0..1 of the window, from the top-left.
                ev.x = e.tfinger.x * float(s.width);
                // A finger a quarter of the way down an 800 pixel high drawable gives y = 0.75 *
                // 800 = 600.
                ev.y = (1.0f - e.tfinger.y) * float(s.height);
                ev.dx = e.tfinger.dx * float(s.width);
                ev.dy = -e.tfinger.dy * float(s.height);
                break;
            case SDL_WINDOWEVENT:
                // The stored size is refreshed before the event is built, so width() and height()
                // already agree with the change when the caller reads it.
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    SDL_GL_GetDrawableSize(s.window, &s.width, &s.height);
                    ev.type = WindowEventType::Resized;
                    // The event never carries a size below 1, so a caller can divide by it.
                    ev.width = std::max(1, s.width);
                    ev.height = std::max(1, s.height);
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    ev.type = WindowEventType::FocusLost;
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                    ev.type = WindowEventType::FocusGained;
                } else {
                    continue;
                }
                break;
            case SDL_CONTROLLERDEVICEADDED: {
                // For this event `which` is a device index; later events use the instance id.
                SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which);
                if (pad == nullptr) {
                    logWarning(std::string("could not open gamepad: ") + SDL_GetError());
                    continue;
                }
                // The instance id stays with a pad for as long as it is connected, and removal,
                // button and axis events carry it, so it serves as the map key.
                const SDL_JoystickID id =
                    SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
                if (s.gamepads.count(id) != 0) {
                    SDL_GameControllerClose(pad);  // already open: SDL reports pads twice at start
                    continue;
                }
                s.gamepads[id] = pad;
                ev.type = WindowEventType::GamepadAdded;
                ev.gamepadId = id;
                copyName(ev.name, SDL_GameControllerName(pad));
                break;
            }
            case SDL_CONTROLLERDEVICEREMOVED: {
                // A pad that was never opened here has no entry, and its removal is not reported.
                // A known one is closed before its entry goes, since the map holds the only
                // handle.
                const auto it = s.gamepads.find(e.cdevice.which);
                if (it == s.gamepads.end()) {
                    continue;
                }
                SDL_GameControllerClose(it->second);
                s.gamepads.erase(it);
                ev.type = WindowEventType::GamepadRemoved;
                ev.gamepadId = e.cdevice.which;
                break;
            }
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP:
                ev.type = e.type == SDL_CONTROLLERBUTTONDOWN ? WindowEventType::GamepadButtonDown
                                                             : WindowEventType::GamepadButtonUp;
                ev.gamepadId = e.cbutton.which;
                copyName(ev.name, SDL_GameControllerGetStringForButton(
                                      SDL_GameControllerButton(e.cbutton.button)));
                break;
            case SDL_CONTROLLERAXISMOTION: {
                // Dividing by 32767 makes full positive travel exactly 1. Full negative travel,
                // -32768, would come out just below -1, so it is clamped.
                ev.type = WindowEventType::GamepadAxis;
                ev.gamepadId = e.caxis.which;
                copyName(ev.name,
                         SDL_GameControllerGetStringForAxis(SDL_GameControllerAxis(e.caxis.axis)));
                // Sticks span -32768..32767, triggers 0..32767.
                ev.axisValue = std::max(-1.0f, float(e.caxis.value) / 32767.0f);
                break;
            }
            default:
                continue;
        }
        out.push_back(ev);
    }
}

void Window::setCursorLocked(bool locked) {
    // SDL is called only when the state changes, so callers may request the same lock every frame.
    if (locked != state_->cursorLocked) {
        state_->cursorLocked = locked;
        SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE);
    }
}

void Window::swap() {
    SDL_GL_SwapWindow(state_->window);
    if (state_->offscreen) {
        // Nothing paces an off-screen swap: without a finish, llvmpipe queues frame after frame
        // and memory grows by about half a megabyte per frame.
        state_->finish();
    }
}

int Window::width() const {
    return state_->width;
}
int Window::height() const {
    return state_->height;
}
bool Window::isFullscreen() const {
    return state_->fullscreen;
}

// Uses desktop fullscreen, which keeps the desktop's display mode. On failure the old state stays,
// so isFullscreen() reports what is really in effect.
void Window::setFullscreen(bool on) {
    if (SDL_SetWindowFullscreen(state_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        logWarning(std::string("could not change fullscreen: ") + SDL_GetError());
        return;
    }
    state_->fullscreen = on;
    // Updates the size at once, so width() and height() need not wait for the size event to be
    // polled.
    SDL_GL_GetDrawableSize(state_->window, &state_->width, &state_->height);
}

bool Window::vsync() const {
    return state_->vsync;
}

// The interval applies to the current GL context, so one must exist first. If the driver refuses,
// vsync() keeps reporting the previous setting.
void Window::setVsync(bool on) {
    if (SDL_GL_SetSwapInterval(on ? 1 : 0) != 0) {
        logWarning(std::string("could not change vsync: ") + SDL_GetError());
        return;
    }
    state_->vsync = on;
}

void Window::setTitle(const std::string& title) {
    SDL_SetWindowTitle(state_->window, title.c_str());
}

const char* Window::videoDriver() const {
    // SDL gives null when no video driver is running; callers get an empty string instead.
    const char* name = SDL_GetCurrentVideoDriver();
    return name != nullptr ? name : "";
}

}  // namespace rf
