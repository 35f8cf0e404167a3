// AnimatorControllerRef: an animator controller as scene data and game code name it, by its
// controller name ("fps_arms"), which stands for <assets>/animation/<name>.json. The assets
// folder belongs to the installed AnimationSystem, which loads each controller once and shares
// it between every animator that names it.
//
// In scene data a controller field is a string (the controller name) or null (none). When an
// AnimationSystem is installed while the scene loads, the controller is loaded right there, so a
// missing or faulty controller file is a data error at the field's place (its message carries
// the controller file's own fault: file, JSON pointer and what was expected). Without one the
// name is only checked for its form and resolved when the animator is created.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/animation/animator_controller.h"
#include "platform/core/field_codec.h"

namespace rf {

inline constexpr size_t kMaxControllerNameLength = 64;
// The rule below in words, for messages.
inline constexpr const char* kControllerNameRule = "1 to 64 letters, digits, '_' or '-'";

// True for 1..kMaxControllerNameLength letters, digits, '_' or '-'. Nothing else is accepted, so
// a name from scene data can never reach outside the animation folder.
bool isValidControllerName(std::string_view name);

// A controller name plus the controller it resolved to.
class AnimatorControllerRef {
  public:
    AnimatorControllerRef() = default;
    explicit AnimatorControllerRef(std::string name) : name_(std::move(name)) {}

    // The controller name; empty for none.
    const std::string& name() const { return name_; }
    bool isNone() const { return name_.empty(); }

    // The controller, loaded through the installed AnimationSystem on first use; null for none,
    // without a system, or when the file was rejected (its faults are logged when it loads).
    std::shared_ptr<const AnimatorController> resolve() const;

    bool operator==(const AnimatorControllerRef& other) const { return name_ == other.name_; }

  private:
    friend struct FieldCodec<AnimatorControllerRef>;
    std::string name_;
    mutable std::shared_ptr<const AnimatorController> controller_;
};

template <>
struct FieldCodec<AnimatorControllerRef> {
    // A controller name (checked with isValidControllerName) or null; "" reads as none too.
    static bool read(const nlohmann::json& j, AnimatorControllerRef& out, FieldContext& c);
    static void copy(const AnimatorControllerRef& from, AnimatorControllerRef& to,
                     const CloneMap&) {
        to = from;
    }
    static constexpr bool kDumpable = true;
    // The controller name, or null for none.
    static void dump(const AnimatorControllerRef& v, nlohmann::json& j);
};

}  // namespace rf
