// InputState: what the player is doing this frame. The window code (or the test harness) calls
// beginFrame() once per frame and then apply() for each event of that frame; game code then
// reads keys, the mouse, touches, gamepads and the named inputs of the input map. How named
// inputs combine their bindings is described at the bottom of this header.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/core/math.h"
#include "platform/input/gamepad.h"
#include "platform/input/input_event.h"
#include "platform/input/input_map.h"
#include "platform/input/keys.h"
#include "platform/input/pointer.h"

namespace rf {

// A named input resolved once for fast reads. Generation-checked: an id taken from an earlier
// map reads as an unknown input after setMap().
struct NamedInputId {
    int16_t index = -1;          // position in the map, -1 = none
    uint16_t mapGeneration = 0;  // which map of the InputState it belongs to
    constexpr bool valid() const { return index >= 0; }
};

// Pointer changes kept per frame for UI dispatch; later ones in the same frame are dropped.
inline constexpr int kMaxPointerEventsPerFrame = 64;

class InputState {
  public:
    InputState();
    explicit InputState(InputMap map);

    // Replaces the input map. Injected named inputs are released; ids from the old map turn
    // invalid.
    void setMap(InputMap map);
    const InputMap& map() const { return map_; }

    // Starts a frame of `dt` seconds (>= 0; the smoothing of named axes runs on it): this
    // frame's edges, deltas and pointer events start empty.
    void beginFrame(float dt);
    // Applies one event of the current frame. Faulty events (unknown key or control names, a
    // fifth gamepad, an eleventh finger) are ignored with one warning each.
    void apply(const InputEvent& event);

    // Keys by id or by SDL name (case ignored). An unknown name reads false and warns once.
    bool keyHeld(KeyId key) const;
    bool keyDown(KeyId key) const;  // went down this frame
    bool keyUp(KeyId key) const;    // went up this frame
    bool keyHeld(std::string_view key) const { return keyHeld(resolveKey(key)); }
    bool keyDown(std::string_view key) const { return keyDown(resolveKey(key)); }
    bool keyUp(std::string_view key) const { return keyUp(resolveKey(key)); }

    // Mouse: position in pixels (bottom-left origin), motion and wheel steps of this frame,
    // buttons 0 left, 1 right, 2 middle (other numbers read false).
    Vec2 mousePosition() const { return mousePosition_; }
    Vec2 mouseDelta() const { return mousePosition_ - mouseFrameStart_; }
    float mouseWheel() const { return wheel_; }
    bool mouseButtonHeld(int button) const;
    bool mouseButtonDown(int button) const;
    bool mouseButtonUp(int button) const;

    // Named inputs. An unknown name (or an id of an earlier map) reads 0 / false and warns once.
    NamedInputId findInput(std::string_view name) const;
    float axis(NamedInputId input) const;     // smoothed, see below
    float axisRaw(NamedInputId input) const;  // digital sources read -1, 0 or 1 at once
    bool buttonHeld(NamedInputId input) const;
    bool buttonDown(NamedInputId input) const;  // went down this frame
    bool buttonUp(NamedInputId input) const;    // went up this frame
    float axis(std::string_view name) const { return axis(findInput(name)); }
    float axisRaw(std::string_view name) const { return axisRaw(findInput(name)); }
    bool buttonHeld(std::string_view name) const { return buttonHeld(findInput(name)); }
    bool buttonDown(std::string_view name) const { return buttonDown(findInput(name)); }
    bool buttonUp(std::string_view name) const { return buttonUp(findInput(name)); }

    // Current touches ordered by finger id, so the touch with finger id k sits at index k
    // whenever fingers 0..k are all down. Touches lifted this frame are still listed (Ended).
    std::span<const Touch> touches() const { return {touches_.data(), size_t(touchCount_)}; }
    const PrimaryPointer& primaryPointer() const { return primary_; }
    // Pointer downs, moves and ups of this frame in arrival order, for UI dispatch.
    std::span<const PointerEvent> pointerEvents() const {
        return {pointerEvents_.data(), size_t(pointerEventCount_)};
    }

    // Gamepads in slots 0..kMaxGamepads-1: a newly connected pad takes the lowest free slot and
    // keeps it until it disconnects. Out-of-range slots read as disconnected. Axes are the raw
    // readings, without dead zone.
    bool gamepadConnected(int slot) const;
    bool gamepadButtonHeld(int slot, GamepadButton button) const;
    bool gamepadButtonDown(int slot, GamepadButton button) const;
    bool gamepadButtonUp(int slot, GamepadButton button) const;
    float gamepadAxis(int slot, GamepadAxis axis) const;

  private:
    struct Edges {
        bool held = false;
        bool down = false;  // went down this frame
        bool up = false;    // went up this frame
        void press();
        void release();
    };
    struct Gamepad {
        bool connected = false;
        int64_t device = 0;
        std::array<Edges, kGamepadButtonCount> buttons{};
        std::array<float, kGamepadAxisCount> axes{};
    };
    struct NamedRuntime {
        float valueAtFrameStart = 0;  // smoothed digital value when the frame began
        bool heldAtFrameStart = false;
        float injectedAxis = 0;
        Edges injectedButton;
    };
    // One pass over an input's bindings with the device state as it stands.
    struct Reading {
        float digitalTarget = 0;  // -1, 0 or 1
        float analogue = 0;       // strongest analogue reading
        bool held = false;
        bool wentDown = false;  // some digital source went down this frame
    };

    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using NameSet = std::unordered_set<std::string, NameHash, std::equal_to<>>;

    KeyId resolveKey(std::string_view name) const;
    int namedIndex(NamedInputId input) const;  // -1 (with a warning) when stale or invalid
    Reading read(const NamedInput& input, const NamedRuntime& runtime) const;
    bool digitalHeld(const InputBinding& b, bool& wentDown) const;
    float analogueValue(const InputBinding& b) const;
    float smoothedDigital(const NamedInput& input, const NamedRuntime& runtime, float target) const;

    void applyKey(std::string_view name, bool down);
    void applyMouseButton(int64_t button, Vec2 position, bool down);
    void moveMouse(Vec2 position);
    void applyFinger(const InputEvent& event);
    void applyGamepad(const InputEvent& event);
    void applyNamed(const InputEvent& event);
    Gamepad* findGamepad(int64_t device);
    void addPointerEvent(int pointerId, PointerPhase phase, Vec2 position);
    void warnEventOnce(std::string_view what, std::string_view name) const;

    InputMap map_;
    std::unordered_map<std::string, int16_t, NameHash, std::equal_to<>> inputIndex_;
    std::vector<NamedRuntime> named_;
    uint16_t mapGeneration_ = 0;
    float dt_ = 0;

    std::vector<Edges> keys_;
    std::array<Edges, 3> mouseButtons_{};
    Vec2 mousePosition_;
    Vec2 mouseFrameStart_;
    bool mouseSeen_ = false;
    float wheel_ = 0;

    std::array<Touch, kMaxTouches> touches_{};
    int touchCount_ = 0;
    PrimaryPointer primary_;
    std::array<PointerEvent, kMaxPointerEventsPerFrame> pointerEvents_{};
    int pointerEventCount_ = 0;

    std::array<Gamepad, kMaxGamepads> gamepads_{};

    // Names already warned about, so a bad name read every frame warns once and then costs a
    // lookup, not an allocation.
    mutable NameSet warnedInputs_;
    mutable NameSet warnedKeys_;
};

}  // namespace rf

/*
How a named input reads
=======================

Each binding is a source. Digital sources (keys, mouse buttons, gamepad buttons) are held or not;
a "negative" one pushes towards -1. Analogue sources (gamepad axes, mouse motion) give a number:
a gamepad axis after its binding's dead zone (readings up to deadZone give 0, the rest is
rescaled to reach 1), times the binding's scale, sign flipped when negative; mouse motion is this
frame's pixels (or wheel steps) times the scale. An injected NamedAxisValue counts as one more
analogue source and keeps its value until the next one; an injected NamedButtonDown counts as
one more positive digital source until its NamedButtonUp.

  axisRaw: the stronger (by magnitude) of the digital direction (+1 if a positive source is held,
           -1 for a negative one, 0 for both or none) and the strongest analogue reading.
  axis:    the same, with the digital direction smoothed: while a direction is held the value
           moves towards it at `sensitivity` units per second (after jumping to 0 when `snap` is
           set and it was on the other side); otherwise it falls back to 0 at `gravity` units per
           second. The step for the current frame uses the frame's dt and its final events.
  held:    a digital source is held, or a gamepad axis or injected axis reads at least 0.5 in
           magnitude (mouse motion never holds a button).
  down:    not held when the frame began, and held now or pressed and released within the frame.
  up:      held when the frame began and not now, or pressed and released within the frame.

Mouse pointer positions and finger positions are screen pixels from the bottom-left corner; the
window code flips SDL's top-left y and scales finger coordinates (0..1) by the window size.
*/
