/*
 * Answers the game's input queries from the running input system's state. Each query fetches that
 * state through one helper, which gives null when there is no system or game input is suspended,
 * and the query then returns false, zero or an empty value. The cursor lock is a separate flag
 * that suspension does not touch.
 */
#include "platform/input/input.h"

#include "platform/core/log.h"
#include "platform/input/input_system.h"

namespace rf {
namespace {

// Null while game input is suspended: the game then reads neutral values.
const InputState* current() {
    // Looked up again on each query, so suspending or resuming takes effect at the very next call.
    const InputSystem* system = inputSystem();
    return system && !system->gameInputSuspended() ? &system->state() : nullptr;
}

}  // namespace

float Input::getAxis(std::string_view name) {
    const InputState* s = current();
    return s ? s->axis(name) : 0.0f;
}

float Input::getAxisRaw(std::string_view name) {
    const InputState* s = current();
    return s ? s->axisRaw(name) : 0.0f;
}

bool Input::getButton(std::string_view name) {
    const InputState* s = current();
    return s && s->buttonHeld(name);
}

bool Input::getButtonDown(std::string_view name) {
    const InputState* s = current();
    return s && s->buttonDown(name);
}

bool Input::getButtonUp(std::string_view name) {
    const InputState* s = current();
    return s && s->buttonUp(name);
}

bool Input::getKey(std::string_view key) {
    const InputState* s = current();
    return s && s->keyHeld(key);
}

bool Input::getKeyDown(std::string_view key) {
    const InputState* s = current();
    return s && s->keyDown(key);
}

bool Input::getKeyUp(std::string_view key) {
    const InputState* s = current();
    return s && s->keyUp(key);
}

bool Input::getMouseButton(int button) {
    const InputState* s = current();
    return s && s->mouseButtonHeld(button);
}

bool Input::getMouseButtonDown(int button) {
    const InputState* s = current();
    return s && s->mouseButtonDown(button);
}

bool Input::getMouseButtonUp(int button) {
    const InputState* s = current();
    return s && s->mouseButtonUp(button);
}

Vec2 Input::mousePosition() {
    const InputState* s = current();
    return s ? s->mousePosition() : Vec2{};
}

int Input::touchCount() {
    // Counts through touches(), so it is 0 while input is suspended and always matches what
    // getTouch accepts.
    return static_cast<int>(touches().size());
}

Touch Input::getTouch(int index) {
    const std::span<const Touch> list = touches();
    if (index < 0 || static_cast<size_t>(index) >= list.size()) {
        logWarningOnce("input: a touch was read by an index outside the current touch list");
        Touch none;
        none.phase = TouchPhase::Ended;
        return none;
    }
    return list[static_cast<size_t>(index)];
}

std::span<const Touch> Input::touches() {
    const InputState* s = current();
    return s ? s->touches() : std::span<const Touch>{};
}

PrimaryPointer Input::primaryPointer() {
    const InputState* s = current();
    return s ? s->primaryPointer() : PrimaryPointer{};
}

namespace {
// Only records the wish: setting it changes nothing but the answer of cursorLocked().
bool cursorLockedState = false;
}  // namespace

void Input::setCursorLocked(bool locked) {
    cursorLockedState = locked;
}

bool Input::cursorLocked() {
    return cursorLockedState;
}

}  // namespace rf
