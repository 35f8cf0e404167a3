// UiButton: a clickable element. A click (a press and release of the left mouse button or a
// finger on the same element, see ui_system.h) on an interactable button calls each onClick
// binding in order: a by-name message with no argument to the binding's target object, as scene
// data sets it up:
//   "onClick": [ { "target": "Managers/MenuManager", "operation": "LoadLevel" } ]
// The button's object needs something that takes pointer events in its area (usually a UiImage).
// Other components of the object get the usual pointer hooks as well.
#pragma once

#include <string>
#include <vector>
#include "platform/core/json_fwd.h"

#include "platform/core/component.h"
#include "platform/core/type_registry.h"

namespace rf {

// One on-click call: `operation` sent to `target`.
struct ButtonBinding {
    ObjectRef target;       // receives the message; empty is a scene-data fault at click time
    std::string operation;  // a by-name operation taking no argument ("LoadLevel")
};

// Scene data: { "target": OBJECT PATH or null, "operation": "Name" }.
template <>
struct FieldCodec<ButtonBinding> {
    static bool read(const nlohmann::json& j, ButtonBinding& out, FieldContext& c);
    static void copy(const ButtonBinding& from, ButtonBinding& to, const CloneMap& map);
    static constexpr bool kDumpable = false;
};

class UiButton : public Component {
  public:
    // false: clicks are ignored (the other pointer hooks of the object still run).
    bool interactable = true;
    std::vector<ButtonBinding> onClick;

    // Calls the bindings as a click does; each missing target or receiver is logged as a
    // scene-data fault and the remaining bindings still run.
    void click();
    // True when a binding sends `operation`.
    bool isBoundTo(std::string_view operation) const;

    void onPointerClick(const PointerEvent& event) override;

    static void describe(TypeBuilder<UiButton>& t) {
        t.field("interactable", &UiButton::interactable).field("onClick", &UiButton::onClick);
    }
};

}  // namespace rf
