// InputState: reading the named inputs of the map from the device state.
#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/log.h"
#include "platform/input/input_state.h"

namespace rf {
namespace {

constexpr int kMouseButtonCount = 3;
// An analogue reading at least this strong holds the input as a button.
constexpr float kAnaloguePressPoint = 0.5f;

// The argument with the larger magnitude; the first on a tie.
float stronger(float a, float b) {
    return std::fabs(b) > std::fabs(a) ? b : a;
}

// Maps the magnitude beyond the dead zone onto 0..1 and puts the sign back, so the output starts
// from 0 at the edge instead of jumping. With a dead zone of 0.2, 0.6 gives (0.6 - 0.2) / 0.8 =
// 0.5, and -1 stays -1.
float applyDeadZone(float v, float deadZone) {
    const float magnitude = std::fabs(v);
    if (magnitude <= deadZone) {
        return 0;
    }
    const float rescaled = std::min(1.0f, (magnitude - deadZone) / (1.0f - deadZone));
    return v < 0 ? -rescaled : rescaled;
}

}  // namespace

// Stamps the index with the current map generation, which lets namedIndex refuse the id once the
// map is replaced. warnedInputs_ remembers each unknown name, so a lookup repeated every frame
// logs once.
NamedInputId InputState::findInput(std::string_view name) const {
    const auto it = inputIndex_.find(name);
    if (it != inputIndex_.end()) {
        return NamedInputId{it->second, mapGeneration_};
    }
    if (warnedInputs_.find(name) == warnedInputs_.end()) {
        warnedInputs_.emplace(name);
        logWarning("input: no input named \"" + std::string(name) +
                   "\" in the input map; it reads as 0 and not pressed");
    }
    return {};
}

int InputState::namedIndex(NamedInputId input) const {
    if (!input.valid()) {
        return -1;  // findInput has warned about the name
    }
    // The generation is compared as well as the range, since an old index may still fit the new
    // map and would then read a different input.
    if (input.mapGeneration != mapGeneration_ || size_t(input.index) >= named_.size()) {
        logWarningOnce("input: an input id of a replaced input map was read; it reads as 0");
        return -1;
    }
    return input.index;
}

// Returns whether the binding is held now and ORs its press edge into wentDown. The flag is never
// cleared here, so one variable can gather the edges of several bindings.
bool InputState::digitalHeld(const InputBinding& b, bool& wentDown) const {
    const Edges* edges = nullptr;
    switch (b.source) {
        case BindingSource::Key:
            edges = b.code < keys_.size() ? &keys_[b.code] : nullptr;
            break;
        case BindingSource::MouseButton:
            edges = b.code < kMouseButtonCount ? &mouseButtons_[b.code] : nullptr;
            break;
        case BindingSource::GamepadButton: {
            if (b.code >= kGamepadButtonCount) {
                return false;
            }
            bool held = false;
            for (int slot = 0; slot < kMaxGamepads; ++slot) {
                if (b.gamepad == kAnyGamepad || b.gamepad == slot) {
                    const Edges& e = gamepads_[size_t(slot)].buttons[b.code];
                    held = held || e.held;
                    wentDown = wentDown || e.down;
                }
            }
            return held;
        }
        default:
            return false;
    }
    if (edges == nullptr) {
        return false;
    }
    wentDown = wentDown || edges->down;
    return edges->held;
}

// The dead zone is taken out per pad before the pads are compared, and scale comes after it, so a
// scale above 1 can push the result past 1. A pad axis reads 0 if its code is out of range or no
// matching pad is connected.
float InputState::analogueValue(const InputBinding& b) const {
    float v = 0;
    if (b.source == BindingSource::MouseAxis) {
        const Vec2 motion = mouseDelta();
        v = b.code == uint16_t(MouseAxis::X)   ? motion.x
            : b.code == uint16_t(MouseAxis::Y) ? motion.y
                                               : wheel_;
    } else if (b.source == BindingSource::GamepadAxis && b.code < kGamepadAxisCount) {
        for (int slot = 0; slot < kMaxGamepads; ++slot) {
            if (gamepads_[size_t(slot)].connected &&
                (b.gamepad == kAnyGamepad || b.gamepad == slot)) {
                v = stronger(v, applyDeadZone(gamepads_[size_t(slot)].axes[b.code], b.deadZone));
            }
        }
    }
    v *= b.scale;
    return b.negative ? -v : v;
}

InputState::Reading InputState::read(const NamedInput& input, const NamedRuntime& runtime) const {
    Reading r;
    bool positive = runtime.injectedButton.held;
    bool negative = false;
    r.wentDown = runtime.injectedButton.down;
    float padAnalogue = runtime.injectedAxis;
    r.analogue = runtime.injectedAxis;
    for (const InputBinding& b : input.bindings) {
        if (b.digital()) {
            if (digitalHeld(b, r.wentDown)) {
                (b.negative ? negative : positive) = true;
            }
        } else {
            const float v = analogueValue(b);
            r.analogue = stronger(r.analogue, v);
            // Mouse motion counts towards the axis value but not towards held: among the analogue
            // readings only pad axes and the injected axis can reach the press point.
            if (b.source == BindingSource::GamepadAxis) {
                padAnalogue = stronger(padAnalogue, v);
            }
        }
    }
    // Opposite directions cancel: both held gives 1 - 1 = 0, though held below is still true.
    r.digitalTarget = float(positive) - float(negative);
    r.held = positive || negative || std::fabs(padAnalogue) >= kAnaloguePressPoint;
    return r;
}

// Works from valueAtFrameStart and stores nothing, so repeated reads within a frame do not advance
// the ramp twice.
float InputState::smoothedDigital(const NamedInput& input, const NamedRuntime& runtime,
                                  float target) const {
    float value = runtime.valueAtFrameStart;
    if (target == 0) {
        return moveTowards(value, 0, input.gravity * dt_);
    }
    // A product below 0 means that value and target point opposite ways. With snap, -0.8 heading
    // for 1 restarts at 0 instead of working its way back first.
    if (input.snap && value * target < 0) {
        value = 0;
    }
    return moveTowards(value, target, input.sensitivity * dt_);
}

float InputState::axis(NamedInputId id) const {
    const int i = namedIndex(id);
    if (i < 0) {
        return 0;
    }
    const NamedInput& input = map_.inputs[size_t(i)];
    const NamedRuntime& runtime = named_[size_t(i)];
    const Reading r = read(input, runtime);
    // The ramp applies to digital bindings alone; analogue input is compared unsmoothed. A key
    // ramp at 0.4 loses to a stick at -0.7, and the digital value wins a tie.
    return stronger(smoothedDigital(input, runtime, r.digitalTarget), r.analogue);
}

float InputState::axisRaw(NamedInputId id) const {
    const int i = namedIndex(id);
    if (i < 0) {
        return 0;
    }
    const Reading r = read(map_.inputs[size_t(i)], named_[size_t(i)]);
    return stronger(r.digitalTarget, r.analogue);
}

bool InputState::buttonHeld(NamedInputId id) const {
    const int i = namedIndex(id);
    return i >= 0 && read(map_.inputs[size_t(i)], named_[size_t(i)]).held;
}

bool InputState::buttonDown(NamedInputId id) const {
    const int i = namedIndex(id);
    if (i < 0 || named_[size_t(i)].heldAtFrameStart) {
        return false;
    }
    const Reading r = read(map_.inputs[size_t(i)], named_[size_t(i)]);
    // wentDown catches a tap that was pressed and released within the frame, when held is already
    // false again.
    return r.held || r.wentDown;
}

bool InputState::buttonUp(NamedInputId id) const {
    const int i = namedIndex(id);
    if (i < 0) {
        return false;
    }
    const Reading r = read(map_.inputs[size_t(i)], named_[size_t(i)]);
    // If the input was not held at frame start, an up needs a complete tap within the frame, which
    // makes buttonDown and buttonUp both true.
    return named_[size_t(i)].heldAtFrameStart ? !r.held : (!r.held && r.wentDown);
}

void InputState::applyNamed(const InputEvent& e) {
    const NamedInputId id = findInput(e.name);
    if (!id.valid()) {
        return;  // findInput has warned
    }
    NamedRuntime& runtime = named_[size_t(id.index)];
    switch (e.type) {
        case InputEventType::NamedButtonDown:
            runtime.injectedButton.press();
            break;
        case InputEventType::NamedButtonUp:
            runtime.injectedButton.release();
            break;
        default:
            // A NaN or infinite value is dropped and the earlier one stays, since it would spread
            // through read() into the axis results of this input.
            if (std::isfinite(e.value)) {
                runtime.injectedAxis = e.value;
            }
            break;
    }
}

}  // namespace rf
