/*
 * Gives components their shortcuts to the scene object, messaging and the shared coroutine
 * scheduler, and handles switching a component on and off. Most calls go through object_, which
 * must be set before they are used.
 */
#include "platform/core/component.h"

#include "platform/core/coroutine_scheduler.h"
#include "platform/core/scene.h"
#include "platform/core/type_registry.h"

namespace rf {

Transform& Component::transform() const {
    return object_->transform();
}

const std::string& Component::name() const {
    return object_->name();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !removed_ && object_->activeInHierarchy();
}

// The flag is stored even when no hook may run yet, because the scene is not live, the object is
// inactive or the component is not created. Enabling is left to the scene; disabling runs
// onDisable only if the component was live.
void Component::setEnabled(bool enabled) {
    if (enabled == enabled_ || removed_) {
        return;
    }
    enabled_ = enabled;
    if (!object_->scene().isLive() || !object_->activeInHierarchy() || !created_) {
        return;
    }
    Scene& scene = object_->scene();
    if (enabled_) {
        scene.createAndEnable(*object_);
    } else if (live_) {
        live_ = false;
        runGuarded([&] { return type_->name() + ".onDisable"; }, [&] { onDisable(); });
    }
}

// The bits sit on the type, so a hook skipped through one instance counts as not overridden for
// every instance of that type.
bool Component::overridesHook(uint32_t hook) const {
    return (type_->skippedHooks_ & hook) == 0;
}

void Component::skipHook(uint32_t hook) {
    type_->skippedHooks_ |= hook;
}

CoroutineHandle Component::startCoroutine(Task task) {
    return CoroutineScheduler::get().start(*this, std::move(task));
}

void Component::stopCoroutine(CoroutineHandle handle) {
    CoroutineScheduler::get().stop(handle);
}

void Component::stopAllCoroutines() {
    CoroutineScheduler::get().stopAllOf(*this);
}

void Component::sendMessage(MessageId message, const MessageArg& arg, SendOptions options) const {
    rf::sendMessage(*object_, message, arg, options);
}

void Component::sendMessageUpwards(MessageId message, const MessageArg& arg,
                                   SendOptions options) const {
    rf::sendMessageUpwards(*object_, message, arg, options);
}

}  // namespace rf
