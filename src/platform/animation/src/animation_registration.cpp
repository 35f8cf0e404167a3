/*
 * Adds the two animation component types to the global type registry, under the names "Animator"
 * and "ClipPlayer".
 */
#include "platform/animation/animation_registration.h"

#include "platform/animation/animator.h"
#include "platform/animation/clip_player.h"
#include "platform/core/type_registry.h"

namespace rf {

void registerAnimationTypes() {
    TypeRegistry& registry = TypeRegistry::global();
    registry.add<Animator>("Animator");
    registry.add<ClipPlayer>("ClipPlayer");
}

}  // namespace rf
