// InputSystem: the engine's input for the running game. It owns the InputState and the input map;
// the window code and the test harness queue InputEvents into it at any time, and at the start of
// each frame (the first step of the frame order) it begins the InputState's frame, applies the
// queued events in order and hands the frame's pointer changes to the UI's pointer dispatcher.
// Game code reads it through the static facade rf::Input (input.h).
//
// The engine builder (platform/assembly/engine_builder.h) makes one with its input map; it runs
// in the frame's Input phase.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/input/input_event.h"
#include "platform/input/input_map.h"
#include "platform/input/input_state.h"

namespace rf {

// Receives each frame's pointer downs, moves and ups (the UI system implements it).
class PointerDispatcher {
  public:
    virtual ~PointerDispatcher() = default;
    virtual void dispatchPointerEvents(std::span<const PointerEvent> events) = 0;
};

class InputSystem final : public EngineSystem {
  public:
    InputSystem() = default;
    explicit InputSystem(InputMap map) : state_(std::move(map)) {}
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    // Reads the input map from a file; errors are logged (see parseInputMap) and what loaded
    // is used. True when the map loaded clean.
    bool loadMap(const std::string& path);
    void setMap(InputMap map) { state_.setMap(std::move(map)); }

    // Queues an event for the next frame start. The event's name is copied, so the caller's
    // storage need not outlive the call.
    void queue(const InputEvent& event);
    // Where pointer changes go after the events are applied; null: nowhere.
    void setPointerDispatcher(PointerDispatcher* dispatcher) { dispatcher_ = dispatcher; }

    // While suspended, rf::Input reads neutral values; the state, the UI's pointer events and
    // readers of state() go on as before (a pause panel and its settings still work).
    void setGameInputSuspended(bool suspended) { gameInputSuspended_ = suspended; }
    bool gameInputSuspended() const { return gameInputSuspended_; }

    InputState& state() { return state_; }
    const InputState& state() const { return state_; }

    // Starts the input frame with the unscaled frame time, so time scale 0 (a paused game)
    // still lets named axes settle.
    FramePhases phases() const override { return {FramePhase::Input}; }
    void run(FramePhase, float) override { beginFrame(); }
    void beginFrame();

  private:
    struct Queued {
        InputEvent event;
        uint32_t nameOffset = 0;  // in the names buffer of the queue
        uint32_t nameLength = 0;
    };
    struct Queue {
        std::vector<Queued> events;
        std::string names;
        void clear() {
            events.clear();
            names.clear();
        }
    };

    InputState state_;
    // Two queues swap at each frame start: events queued while a frame's events are applied
    // (by pointer handlers, say) wait for the next frame. Both keep their capacity.
    Queue incoming_;
    Queue applying_;
    PointerDispatcher* dispatcher_ = nullptr;
    bool gameInputSuspended_ = false;
};

// The installed input system, or null (then rf::Input answers neutral values).
InputSystem* inputSystem();

}  // namespace rf
