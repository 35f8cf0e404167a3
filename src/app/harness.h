// Applies input-script events to the running game: by-name messages and quit here, device and
// UI events through the sink the input and UI systems install.
#pragma once

#include <functional>

#include "app/input_script.h"

namespace rf {
class Engine;
}

namespace rf::app {

// Takes the device and UI events of a script (pointer, key, button, axis, press, click...).
// Returns false when it does not handle the event's type.
using DeviceEventSink = std::function<bool(const ScriptEvent&)>;

class Harness {
  public:
    explicit Harness(Engine& engine) : engine_(engine) {}
    void setDeviceSink(DeviceEventSink sink) { sink_ = std::move(sink); }
    // Applies one event; returns false when the event asks the run to end.
    bool apply(const ScriptEvent& event);

  private:
    void sendToComponent(const ScriptEvent& event);
    Engine& engine_;
    DeviceEventSink sink_;
};

}  // namespace rf::app
