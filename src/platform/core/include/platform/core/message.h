// By-name messages: an operation name resolved once to an integer id, delivered synchronously to
// every component of an object that answers it, in component order (disabled components too,
// inactive objects never). Upwards delivery goes from the object to each ancestor up to the root.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/handle.h"
#include "platform/core/math.h"

namespace rf {

using MessageId = uint32_t;

// Interns a name: the same name always gives the same id; a name nobody answers is still valid.
MessageId messageId(std::string_view name);
const std::string& messageName(MessageId id);

enum class ArgKind : uint8_t { None, Int, Float, Bool, Vector, String, Object };
const char* argKindName(ArgKind kind);

// The one argument a message, animation event or button binding carries.
struct MessageArg {
    ArgKind kind = ArgKind::None;
    int i = 0;
    float f = 0;
    bool b = false;
    Vec3 v;
    // Strings are borrowed for the synchronous delivery only.
    std::string_view s;
    ObjectRef o;

    MessageArg() = default;
    MessageArg(int value) : kind(ArgKind::Int), i(value) {}
    MessageArg(float value) : kind(ArgKind::Float), f(value) {}
    MessageArg(bool value) : kind(ArgKind::Bool), b(value) {}
    MessageArg(Vec3 value) : kind(ArgKind::Vector), v(value) {}
    MessageArg(std::string_view value) : kind(ArgKind::String), s(value) {}
    MessageArg(const char* value) : kind(ArgKind::String), s(value) {}
    MessageArg(ObjectRef value) : kind(ArgKind::Object), o(value) {}
};

enum class SendOptions {
    // A message that finds no handler is dropped silently.
    DontRequireReceiver,
    // No handler on the addressed object is reported as an error; the sender carries on.
    RequireReceiver,
};

class SceneObject;

// Returns the number of handlers that ran.
int sendMessage(SceneObject& target, MessageId message, const MessageArg& arg = {},
                SendOptions options = SendOptions::DontRequireReceiver);
int sendMessageUpwards(SceneObject& target, MessageId message, const MessageArg& arg = {},
                       SendOptions options = SendOptions::DontRequireReceiver);
inline int sendMessage(SceneObject& target, std::string_view message, const MessageArg& arg = {},
                       SendOptions options = SendOptions::DontRequireReceiver) {
    return sendMessage(target, messageId(message), arg, options);
}
inline int sendMessageUpwards(SceneObject& target, std::string_view message,
                              const MessageArg& arg = {},
                              SendOptions options = SendOptions::DontRequireReceiver) {
    return sendMessageUpwards(target, messageId(message), arg, options);
}

}  // namespace rf
