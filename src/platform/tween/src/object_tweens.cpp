/*
 * Connects the generic tween system to scene objects. An object is packed into a 64-bit id when a
 * move is queued and looked up again from that id at each step, so no object pointer is held
 * between updates. Options are copied here unchecked, since the tween system validates them.
 */
#include "platform/tween/object_tweens.h"

#include "platform/core/engine.h"
#include "platform/core/handle.h"
#include "platform/core/scene_object.h"

namespace rf {
namespace {

// A target id is the object's generation-checked handle: index in the low half, generation in
// the high half, so a destroyed object's id never matches a later object.
TweenTargetId targetId(const SceneObject& object) {
    const HandleTable::Id id = detail::idOf(&object);
    return (static_cast<TweenTargetId>(id.generation) << 32) | id.index;
}

// Inverse of targetId: index 5 with generation 2 is packed as 0x200000005 and split back into the
// same pair. The downcast holds because ids are made only from a SceneObject.
SceneObject* targetObject(TweenTargetId target) {
    const HandleTable::Id id{static_cast<uint32_t>(target & 0xffffffffu),
                             static_cast<uint32_t>(target >> 32)};
    return static_cast<SceneObject*>(HandleTable::objects().target(id));
}

TweenSpace tweenSpace(Space space) {
    return space == Space::Self ? TweenSpace::Local : TweenSpace::World;
}

}  // namespace

bool ObjectTweens::SceneTargets::transform(TweenTargetId target, Vec3& position, Quat& rotation) {
    SceneObject* object = targetObject(target);
    // An object may still resolve while it is marked destroyed; either case ends the tween.
    if (object == nullptr || object->destroyed()) {
        return false;
    }
    position = object->transform().position();
    rotation = object->transform().rotation();
    return true;
}

void ObjectTweens::SceneTargets::setPosition(TweenTargetId target, Vec3 position) {
    if (SceneObject* object = targetObject(target)) {
        object->transform().setPosition(position);
    }
}

bool ObjectTweens::moveBy(SceneObject& target, Vec3 offset, const TweenMove& move) {
    MoveRequest request;
    request.target = targetId(target);
    request.offset = offset;
    request.space = tweenSpace(move.space);
    request.ease = move.ease;
    request.delay = move.delay;
    request.duration = move.duration;
    request.loop = move.loop;
    request.loops = move.loops;
    // Dropped and rejected requests both come back as an invalid handle, hence false.
    return system_.moveBy(request).valid();
}

void ObjectTweens::cancel(SceneObject& target) {
    system_.cancelTarget(targetId(target));
}

ObjectTweens* objectTweens() {
    return Engine::exists() ? Engine::get().provided<ObjectTweens>() : nullptr;
}

}  // namespace rf
