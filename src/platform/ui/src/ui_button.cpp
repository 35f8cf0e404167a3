/*
 * Loads and copies a button's bindings, and turns a pointer click into messages. onPointerClick()
 * filters the pointer, then click() sends each binding's operation to its target. A binding whose
 * target does not resolve is logged and passed over, so the later ones still run.
 */
#include "platform/ui/ui_button.h"

#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/core/message.h"
#include "platform/core/scene_object.h"
#include "platform/ui/pointer_event.h"

namespace rf {

bool FieldCodec<ButtonBinding>::read(const nlohmann::json& j, ButtonBinding& out, FieldContext& c) {
    if (!j.is_object()) {
        c.fail("an object {\"target\": path, \"operation\": name}");
        return false;
    }
    // A bad key does not end the loop, so one read can report several faults; ok stays false after
    // the first.
    bool ok = true;
    for (const auto& [key, value] : j.items()) {
        c.push(key);
        if (key == "target") {
            // The read stands before "&& ok" so that it still runs when an earlier key has failed.
            ok = FieldCodec<ObjectRef>::read(value, out.target, c) && ok;
        } else if (key == "operation") {
            if (value.is_string() && !value.get_ref<const std::string&>().empty()) {
                out.operation = value.get<std::string>();
            } else {
                c.fail("an operation name (a non-empty string)");
                ok = false;
            }
        } else {
            c.fail("no such key: a binding has \"target\" and \"operation\"");
            ok = false;
        }
        c.pop();
    }
    // Only the operation is required: without a "target" key, out.target stays as the caller
    // passed it.
    if (!j.contains("operation")) {
        c.fail("a binding with an \"operation\"");
        ok = false;
    }
    return ok;
}

void FieldCodec<ButtonBinding>::copy(const ButtonBinding& from, ButtonBinding& to,
                                     const CloneMap& map) {
    FieldCodec<ObjectRef>::copy(from.target, to.target, map);
    to.operation = from.operation;
}

void UiButton::click() {
    // By index and by copy: a handler may change this button's bindings.
    for (size_t i = 0; i < onClick.size(); ++i) {
        const ButtonBinding binding = onClick[i];
        SceneObject* target = binding.target.get();
        if (!target) {
            logError("button \"" + name() + "\": on-click binding " + std::to_string(i) + " (" +
                     binding.operation + ") has no target");
            continue;
        }
        rf::sendMessage(*target, messageId(binding.operation), {}, SendOptions::RequireReceiver);
    }
}

bool UiButton::isBoundTo(std::string_view operation) const {
    for (const ButtonBinding& b : onClick) {
        if (b.operation == operation) {
            return true;
        }
    }
    return false;
}

void UiButton::onPointerClick(const PointerEvent& event) {
    // Touches and the left mouse button click; the other mouse buttons do not.
    if (interactable && (event.pointerId >= 0 || event.pointerId == mousePointerId(0))) {
        click();
    }
}

}  // namespace rf
