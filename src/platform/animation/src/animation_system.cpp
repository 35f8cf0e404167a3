/*
 * Runs one animation step per animate() call: the listed animators first, then the clip players,
 * then the tweens. Components enter and leave the two lists through the add and remove calls, and
 * a list is ordered by the sequence numbers of the objects, so the order of enabling does not
 * decide who runs first. The system also remembers loaded controllers by name, and the message ids
 * of a controller's operations, so that neither is worked out twice.
 */
#include "platform/animation/animation_system.h"

#include <algorithm>
#include <string>

#include "platform/animation/animator.h"
#include "platform/animation/animator_controller_ref.h"
#include "platform/animation/clip_player.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"

namespace rf {
namespace {

// Keeps the registry in the creation order of the components' objects; a component already
// there stays where it is.
template <typename T>
void insertInCreationOrder(std::vector<Ref<T>>& list, T& component) {
    const uint64_t sequence = component.object().sequence();
    auto place = list.end();
    // The scan goes on after a place is found, because the component may be listed further along.
    // With sequences 1, 4 and 9 in the list, a new 5 goes before the 9 and a new 12 at the end.
    for (auto it = list.begin(); it != list.end(); ++it) {
        T* other = it->get();
        if (other == &component) {
            return;
        }
        // The comparison is strict, so a second component on the same object lands behind the
        // first.
        if (place == list.end() && other != nullptr && other->object().sequence() > sequence) {
            place = it;
        }
    }
    list.insert(place, Ref<T>(&component));
}

// Removes the component and any entry whose component is gone.
template <typename T>
void removeFrom(std::vector<Ref<T>>& list, T& component) {
    // Entries whose component is gone stay in the list until some removal comes along, so the
    // passes have to expect null references.
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const Ref<T>& r) {
                                  T* p = r.get();
                                  return p == nullptr || p == &component;
                              }),
               list.end());
}

}  // namespace

AnimationSystem::AnimationSystem(std::filesystem::path assetsDirectory)
    : assetsDirectory_(std::move(assetsDirectory)) {}

AnimationSystem::~AnimationSystem() {
    // The engine may be gone before this system is; then there is nothing to unregister from.
    if (Engine::exists()) {
        Engine::get().removeSystem(*this);
    }
}

std::shared_ptr<const AnimatorController> AnimationSystem::controller(
    std::string_view name, std::vector<AnimatorLoadError>* errors) {
    auto it = controllers_.find(name);
    if (it == controllers_.end()) {
        LoadedController entry;
        if (isValidControllerName(name)) {
            const std::filesystem::path path =
                assetsDirectory_ / "animation" / (std::string(name) + ".json");
            AnimatorControllerLoad load = loadAnimatorController(path.string());
            entry.controller = std::move(load.controller);
            entry.errors = std::move(load.errors);
        } else {
            // Not remembered: a malformed name never reaches the file system.
            const AnimatorLoadError fault{
                std::string(name), "", std::string("a controller name of ") + kControllerNameRule};
            logWarningOnce("Animator controller: " + fault.describe());
            if (errors != nullptr) {
                errors->push_back(fault);
            }
            return nullptr;
        }
        // A failed load is stored too, with a null controller and its errors, so asking again does
        // not read the file again.
        it = controllers_.emplace(std::string(name), std::move(entry)).first;
    }
    // Errors are appended, not replaced, and a cached failure reports the same list to each caller
    // that asks for it.
    if (errors != nullptr) {
        errors->insert(errors->end(), it->second.errors.begin(), it->second.errors.end());
    }
    return it->second.controller;
}

const std::vector<MessageId>& AnimationSystem::operationIds(
    const std::shared_ptr<const AnimatorController>& controller) {
    // The controller must not be null. The ids follow the order of operationNames, so an event's
    // operation number indexes both lists.
    auto [it, added] = operationIds_.try_emplace(controller.get());
    if (added) {
        it->second.controller = controller;
        it->second.ids.reserve(controller->operationNames.size());
        for (const std::string& name : controller->operationNames) {
            it->second.ids.push_back(messageId(name));
        }
    }
    return it->second.ids;
}

void AnimationSystem::addAnimator(Animator& animator) {
    insertInCreationOrder(animators_, animator);
}
void AnimationSystem::removeAnimator(Animator& animator) {
    removeFrom(animators_, animator);
}
void AnimationSystem::addClipPlayer(ClipPlayer& player) {
    insertInCreationOrder(clipPlayers_, player);
}
void AnimationSystem::removeClipPlayer(ClipPlayer& player) {
    removeFrom(clipPlayers_, player);
}

void AnimationSystem::animate(float dtSeconds) {
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // steps.
    if (!(dtSeconds > 0.0f)) {
        return;
    }
    // Copies, so that callbacks may enable, disable or create components during the pass; a
    // component enabled during it is first advanced in the next frame.
    passAnimators_ = animators_;
    for (const Ref<Animator>& ref : passAnimators_) {
        Animator* animator = ref.get();
        // Checked here and not when the copy is made, since the callbacks of an earlier animator
        // may have disabled or destroyed this one.
        if (animator != nullptr && animator->isActiveAndEnabled()) {
            animator->runPass(dtSeconds, *this);
        }
    }
    // Copied after the animators have run, so it includes clip players that their callbacks
    // enabled.
    passClipPlayers_ = clipPlayers_;
    for (const Ref<ClipPlayer>& ref : passClipPlayers_) {
        ClipPlayer* player = ref.get();
        if (player != nullptr && player->isActiveAndEnabled()) {
            player->advance(dtSeconds);
        }
    }
    // Tweens come last, so what they write in this step lands on top of what animators and clips
    // wrote.
    tweens_.update(dtSeconds);
}

void AnimationSystem::attached(Engine& engine) {
    engine.provide<ObjectTweens>(&tweens_);
}

void AnimationSystem::detached(Engine& engine) {
    // Withdraws the tweens only while they are still the provided ones; an instance provided by
    // someone else since then is left in place.
    if (engine.provided<ObjectTweens>() == &tweens_) {
        engine.provide<ObjectTweens>(nullptr);
    }
}

// Callers must be ready for null: without an engine there is no system to return.
AnimationSystem* animationSystem() {
    return Engine::exists() ? Engine::get().system<AnimationSystem>() : nullptr;
}

}  // namespace rf
