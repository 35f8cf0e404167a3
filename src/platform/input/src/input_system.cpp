/*
 * Buffers input events as they arrive and applies them in order when a frame begins, after the
 * state has started that frame, then passes the resulting pointer events to a dispatcher if there
 * is one.
 */
#include "platform/input/input_system.h"

#include "platform/core/time.h"

namespace rf {
InputSystem* inputSystem() {
    return Engine::exists() ? Engine::get().system<InputSystem>() : nullptr;
}

InputSystem::~InputSystem() {}

bool InputSystem::loadMap(const std::string& path) {
    InputMap map;
    const int errors = loadInputMapFile(path, map);
    state_.setMap(std::move(map));
    return errors == 0;
}

void InputSystem::queue(const InputEvent& event) {
    Queued q;
    q.event = event;
    // The caller's text may not outlive this call, so it is copied into names; offsets stay valid
    // when that string reallocates.
    q.event.name = {};
    q.nameOffset = static_cast<uint32_t>(incoming_.names.size());
    q.nameLength = static_cast<uint32_t>(event.name.size());
    incoming_.names.append(event.name);
    incoming_.events.push_back(q);
}

void InputSystem::beginFrame() {
    state_.beginFrame(Time::unscaledDeltaTime());
    // Events queued from here on wait for the next frame.
    std::swap(incoming_, applying_);
    for (const Queued& q : applying_.events) {
        InputEvent e = q.event;
        e.name = std::string_view(applying_.names).substr(q.nameOffset, q.nameLength);
        state_.apply(e);
    }
    applying_.clear();
    if (dispatcher_ && !state_.pointerEvents().empty()) {
        dispatcher_->dispatchPointerEvents(state_.pointerEvents());
    }
}

}  // namespace rf
