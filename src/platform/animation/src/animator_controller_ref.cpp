// Controller names, their resolution and their form in scene data.
#include "platform/animation/animator_controller_ref.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/animation/animation_system.h"
#include "platform/core/json_reader.h"

namespace rf {
namespace {

// ASCII ranges are spelled out, so the locale has no say and accented letters are refused.
bool isControllerNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-';
}

}  // namespace

// A truthy result from checkDataName means the name is refused. The length limit is inclusive, so
// a name of exactly kMaxControllerNameLength characters passes it.
bool isValidControllerName(std::string_view name) {
    if (checkDataName(name) || name.size() > kMaxControllerNameLength) {
        return false;
    }
    for (const char c : name) {
        if (!isControllerNameChar(c)) {
            return false;
        }
    }
    return true;
}

// Looks the name up on first use and keeps the result in controller_. A failed lookup is not
// remembered: the next call asks the system again.
std::shared_ptr<const AnimatorController> AnimatorControllerRef::resolve() const {
    if (!controller_ && !name_.empty()) {
        if (AnimationSystem* system = animationSystem()) {
            controller_ = system->controller(name_);
        }
    }
    return controller_;
}

bool FieldCodec<AnimatorControllerRef>::read(const nlohmann::json& j, AnimatorControllerRef& out,
                                             FieldContext& c) {
    if (j.is_null()) {
        out = AnimatorControllerRef();
        return true;
    }
    if (!j.is_string()) {
        c.fail(std::string("an animator controller name (") + kControllerNameRule + ") or null");
        return false;
    }
    const std::string& name = j.get_ref<const std::string&>();
    // An empty string means no controller, just as null does, so it must be handled before the
    // name check.
    if (name.empty()) {
        out = AnimatorControllerRef();
        return true;
    }
    if (!isValidControllerName(name)) {
        c.fail(std::string("an animator controller name (") + kControllerNameRule + ")");
        return false;
    }
    // Assigned before loading, so out holds the new name even when the load fails. With no
    // animation system the name is accepted unloaded and left to resolve().
    out = AnimatorControllerRef(name);
    AnimationSystem* system = animationSystem();
    if (system == nullptr) {
        return true;
    }
    std::vector<AnimatorLoadError> errors;
    out.controller_ = system->controller(name, &errors);
    if (out.controller_) {
        return true;
    }
    c.fail("the name of an animator controller that loads; \"" + name + "\" does not: " +
           (errors.empty() ? std::string("rejected") : errors.front().describe()));
    return false;
}

// Writes null for an empty reference, which read() turns back into one.
void FieldCodec<AnimatorControllerRef>::dump(const AnimatorControllerRef& v, nlohmann::json& j) {
    j = v.isNone() ? nlohmann::json(nullptr) : nlohmann::json(v.name());
}

}  // namespace rf
