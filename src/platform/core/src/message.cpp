/*
 * Interns message names as small integer ids and delivers messages to the components of scene
 * objects. Both send functions check that an object is active and then go through deliver, which
 * looks up an operation for the message on each component's type, converts the argument if it
 * must, and invokes the operation under runGuarded. The number of handlers comes back to the
 * caller, and a count of zero is logged when the caller asked for a receiver.
 */
#include "platform/core/message.h"

#include <deque>
#include <string>
#include <unordered_map>

#include "platform/core/fault.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/type_registry.h"

namespace rf {
namespace {

struct MessageNames {
    // A deque keeps the strings in place, so the map's views stay valid.
    std::deque<std::string> names{""};
    std::unordered_map<std::string_view, MessageId> ids{{"", 0}};
};

MessageNames& messageNames() {
    static MessageNames n;
    return n;
}

bool convertArg(ArgKind wanted, const MessageArg& arg, MessageArg& converted) {
    // An integer where a float is wanted is the one silent conversion (animation events
    // and bindings written as whole numbers).
    if (wanted == ArgKind::Float && arg.kind == ArgKind::Int) {
        converted = MessageArg(static_cast<float>(arg.i));
        return true;
    }
    return false;
}

int deliver(SceneObject& target, MessageId message, const MessageArg& arg) {
    int handled = 0;
    MessageArg converted;
    for (size_t i = 0; i < target.componentCount(); ++i) {
        Component* c = target.componentAt(i);
        if (!c) {
            continue;
        }
        const Operation* op = c->type().operation(message);
        if (!op) {
            continue;
        }
        // Counted before the argument check, so a component whose operation wants another argument
        // kind logs the mismatch but does not also lead to the "has no receiver" error.
        ++handled;
        const MessageArg* use = &arg;
        // An operation that takes no argument accepts a message with any kind of argument.
        if (op->argKind != arg.kind && op->argKind != ArgKind::None) {
            if (!convertArg(op->argKind, arg, converted)) {
                logError("message \"" + messageName(message) + "\" to \"" + target.name() +
                         "\": " + c->type().name() + " expects " + argKindName(op->argKind) +
                         ", got " + argKindName(arg.kind));
                continue;
            }
            use = &converted;
        }
        Component& receiver = *c;
        runGuarded(
            [&] {
                return receiver.type().name() + "." + op->name + " on \"" + target.name() + "\"";
            },
            [&] { op->invoke(*op, receiver, *use); });
        // A handler may have deactivated the target; the components after it then get nothing.
        if (!target.activeInHierarchy()) {
            break;
        }
    }
    return handled;
}

}  // namespace

MessageId messageId(std::string_view name) {
    MessageNames& n = messageNames();
    auto it = n.ids.find(name);
    if (it != n.ids.end()) {
        return it->second;
    }
    // The string goes into the deque first because the map key must view the stored copy, not the
    // caller's buffer. The table starts with one entry, so the first new name makes the size 2 and
    // gets id 1.
    n.names.emplace_back(name);
    const auto id = static_cast<MessageId>(n.names.size() - 1);
    n.ids.emplace(n.names.back(), id);
    return id;
}

const std::string& messageName(MessageId id) {
    const MessageNames& n = messageNames();
    // An id past the end of the table yields entry 0 instead of reading out of range.
    return id < n.names.size() ? n.names[id] : n.names[0];
}

const char* argKindName(ArgKind kind) {
    switch (kind) {
        case ArgKind::None:
            return "no argument";
        case ArgKind::Int:
            return "an integer";
        case ArgKind::Float:
            return "a number";
        case ArgKind::Bool:
            return "a bool";
        case ArgKind::Vector:
            return "a vector";
        case ArgKind::String:
            return "a string";
        case ArgKind::Object:
            return "an object";
    }
    // Reached only if kind holds a value that matches none of the cases above.
    return "no argument";
}

int sendMessage(SceneObject& target, MessageId message, const MessageArg& arg,
                SendOptions options) {
    const int handled =
        target.activeInHierarchy() && !target.destroyed() ? deliver(target, message, arg) : 0;
    if (handled == 0 && options == SendOptions::RequireReceiver) {
        logError("message \"" + messageName(message) + "\" to \"" + target.name() +
                 "\" has no receiver");
    }
    return handled;
}

int sendMessageUpwards(SceneObject& target, MessageId message, const MessageArg& arg,
                       SendOptions options) {
    int handled = 0;
    // Collect the chain first: a handler may re-parent or destroy objects on the way.
    std::vector<ObjectRef> chain;
    for (SceneObject* o = &target; o; o = o->parent()) {
        chain.push_back(o->ref());
    }
    for (const ObjectRef& ref : chain) {
        SceneObject* o = ref.get();
        if (o && o->activeInHierarchy()) {
            // Delivery does not stop at the first object that handles the message: counts of 1, 0
            // and 2 along the chain return 3.
            handled += deliver(*o, message, arg);
        }
    }
    if (handled == 0 && options == SendOptions::RequireReceiver) {
        logError("message \"" + messageName(message) + "\" sent upwards from \"" + target.name() +
                 "\" has no receiver");
    }
    return handled;
}

}  // namespace rf
