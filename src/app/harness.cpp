/*
 * Routes each script event one of three ways: "quit" ends the run, "send" becomes a by-name
 * message to an object in the scene, and the rest goes to the installed sink. An event that cannot
 * be delivered is logged and the run goes on.
 */
#include "app/harness.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/type_registry.h"

namespace rf::app {

bool Harness::apply(const ScriptEvent& event) {
    if (event.type == "quit") {
        return false;
    }
    if (event.type == "send") {
        sendToComponent(event);
        return true;
    }
    if (!sink_ || !sink_(event)) {
        logWarningOnce("input script: \"" + event.type +
                       "\" events need the input and UI systems, which this run does not have");
    }
    return true;
}

// Picks the first active object, in scene order, with a component that is of the named type, and
// sends the message to that object. Returning straight after the send also means the loop never
// resumes over a list the handler may have changed.
void Harness::sendToComponent(const ScriptEvent& event) {
    const std::string typeName = event.data.value("component", "");
    const std::string message = event.data.value("message", "");
    const TypeInfo* type = TypeRegistry::global().find(typeName);
    if (!type) {
        logError("input script line " + std::to_string(event.line) + ": no component type \"" +
                 typeName + "\"");
        return;
    }
    for (const auto& o : engine_.scene().objects()) {
        if (o->destroyed() || !o->activeInHierarchy()) {
            continue;
        }
        for (size_t i = 0; i < o->componentCount(); ++i) {
            const Component* c = o->componentAt(i);
            if (c && c->type().isA(*type)) {
                sendMessage(*o, messageId(message), {}, SendOptions::RequireReceiver);
                return;
            }
        }
    }
    logError("input script line " + std::to_string(event.line) + ": no active object has a " +
             typeName);
}

}  // namespace rf::app
