// Device and UI events of an input script (one JSON object per line, see the app's harness),
// turned into input events queued on the installed input system for the next frame start. The
// UI events go through the real pointer path, as a player's would:
//   pointer_down / pointer_move / pointer_up  "id" >= 0 a finger, < 0 the mouse (-1 - button);
//                                             "x", "y" pixels from the bottom-left
//   key_down / key_up                         "key": a key name as SDL writes it
//   button_down / button_up                   "name": a named input of the input map
//   axis                                      "name", "value": held until the next one
//   pad_added / pad_removed                   "pad": a virtual gamepad's index (>= 0) plugged in
//                                             or pulled out
//   pad_axis                                  "pad", "axis" (SDL's name: "leftx", "rightx",
//                                             "righttrigger"...), "value" -1..1
//   pad_button_down / pad_button_up           "pad", "button" (SDL's name: "a", "start", "dpup")
//   press / release / click                   "target": the name of an active UI element; the
//                                             left mouse button (pointer -1) goes down, up, or
//                                             both in one frame, at the centre of its rectangle
//                                             ("release" without a target: where the mouse is)
//   click_operation                           "operation": a click at the centre of the first
//                                             active, interactable button bound to it
// The mouse is used for press and click so that a script's fingers (0, 1, ...) keep their places
// in the touch list. A faulty event is logged and dropped.
#pragma once

#include "platform/core/json_fwd.h"

namespace rf {

// Returns false only when the event's "type" is none of the above.
bool applyHarnessEvent(const nlohmann::json& event);

}  // namespace rf
