// The base of every behaviour. A component lives on one scene object, which owns it, and the
// engine calls its hooks in the frame order of the engine (see engine.h):
//   onCreate   once, when it first exists on an effectively active object
//   onEnable   after creation and whenever it becomes enabled on an active object
//   onStart    once in its life, before its first frame, after the code that created it returned
//   onFrame, onLateFrame, onPhysicsStep   while enabled on an active object
//   onDisable  when disabled or its object deactivated;  onDestroy  when it goes away
// Contact, trigger, animator and pointer hooks are called by the areas that raise them.
// Components use single inheritance (a Ref stores the component's base address).
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/coroutine.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/core/message.h"

namespace rf {

class SceneObject;
class Transform;
class TypeInfo;
struct Collision;
class Collider;
struct PointerEvent;

class Component {
  public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    SceneObject& object() const { return *object_; }
    Transform& transform() const;
    const TypeInfo& type() const { return *type_; }
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool removed() const { return removed_; }
    const std::string& name() const;

    template <typename T>
    T* getComponent() const;

    // Starts a timed sequence owned by this component. It runs until its first wait before this
    // returns, and ends with the object (destroyed or deactivated), or when stopped.
    CoroutineHandle startCoroutine(Task task);
    void stopCoroutine(CoroutineHandle handle);
    void stopAllCoroutines();

    // By-name messages to this component's object (and its ancestors, upwards).
    void sendMessage(MessageId message, const MessageArg& arg = {},
                     SendOptions options = SendOptions::DontRequireReceiver) const;
    void sendMessageUpwards(MessageId message, const MessageArg& arg = {},
                            SendOptions options = SendOptions::DontRequireReceiver) const;

    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onStart() {}
    virtual void onFrame() { skipHook(kHookFrame); }
    virtual void onLateFrame() { skipHook(kHookLateFrame); }
    virtual void onPhysicsStep() { skipHook(kHookPhysicsStep); }
    virtual void onDisable() {}
    virtual void onDestroy() {}

    virtual void onCollisionEnter(const Collision&) {}
    virtual void onCollisionStay(const Collision&) {}
    virtual void onCollisionExit(const Collision&) {}
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerStay(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    // Called instead of applying root motion when a component of the animated object has it.
    virtual void onAnimatorMove() { skipHook(kHookAnimatorMove); }
    virtual void onAnimatorIk(int /*layer*/) { skipHook(kHookAnimatorIk); }
    virtual void onPointerDown(const PointerEvent&) {}
    virtual void onPointerUp(const PointerEvent&) {}
    virtual void onPointerClick(const PointerEvent&) {}

    // Hook bits a type has been seen not to override; the engine skips those calls.
    static constexpr uint32_t kHookFrame = 1, kHookLateFrame = 2, kHookPhysicsStep = 4,
                              kHookAnimatorMove = 8, kHookAnimatorIk = 16;
    bool overridesHook(uint32_t hook) const;

  private:
    friend class SceneObject;
    friend class Scene;
    friend HandleTable::Id detail::idOf(const Component*);
    void skipHook(uint32_t hook);

    SceneObject* object_ = nullptr;
    const TypeInfo* type_ = nullptr;
    HandleTable::Id id_;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool removed_ = false;
    // Whether onEnable has run without a matching onDisable.
    bool live_ = false;
};

}  // namespace rf
