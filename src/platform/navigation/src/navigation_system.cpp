// The navigation system: installation, the registries of surfaces and agents, and the agents'
// pass of each frame.
#include "platform/navigation/navigation_system.h"

#include <utility>

#include "platform/core/scene_object.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/navigation/nav_mesh_surface.h"

namespace rf {
namespace {}  // namespace

NavigationSystem* navigationSystem() {
    return Engine::exists() ? Engine::get().system<NavigationSystem>() : nullptr;
}

NavigationSystem::NavigationSystem() = default;

NavigationSystem::~NavigationSystem() {
    for (NavMeshAgent* a : agents_) {
        a->system_ = nullptr;
        a->id_ = {};
        a->registryIndex_ = -1;
    }
    for (NavMeshSurface* s : surfaces_) {
        s->kept_ = std::move(*world_.mesh(s->meshId_));
        s->system_ = nullptr;
        s->meshId_ = {};
    }
    if (Engine::exists()) {
        Engine::get().removeSystem(*this);
    }
}

void NavigationSystem::addAgent(NavMeshAgent& a) {
    a.system_ = this;
    const Transform& t = a.transform();
    a.id_ = world_.createAgent(t.position() - Vec3::up() * a.baseOffset, a.settingsFromFields());
    world_.setRotation(a.id_, t.rotation());
    a.registryIndex_ = static_cast<int>(agents_.size());
    agents_.push_back(&a);
    // Enabling puts the object on the surface it stands over.
    a.placeObject();
}

void NavigationSystem::removeAgent(NavMeshAgent& a) {
    world_.destroyAgent(a.id_);
    const auto index = static_cast<size_t>(a.registryIndex_);
    NavMeshAgent* last = agents_.back();
    agents_[index] = last;
    last->registryIndex_ = static_cast<int>(index);
    agents_.pop_back();
    a.registryIndex_ = -1;
    a.system_ = nullptr;
    a.id_ = {};
}

void NavigationSystem::addSurface(NavMeshSurface& s) {
    s.system_ = this;
    s.meshId_ = world_.createMesh();
    *world_.mesh(s.meshId_) = std::move(s.kept_);
    surfaces_.push_back(&s);
}

void NavigationSystem::removeSurface(NavMeshSurface& s) {
    // The built mesh waits in the component until it is enabled again.
    s.kept_ = std::move(*world_.mesh(s.meshId_));
    world_.destroyMesh(s.meshId_);
    std::erase(surfaces_, &s);
    s.system_ = nullptr;
    s.meshId_ = {};
}

void NavigationSystem::animate(float dtSeconds) {
    if (!(dtSeconds > 0)) {
        return;
    }
    // No game code runs in this pass, so the agent list stays as it is while we walk it.
    for (NavMeshAgent* a : agents_) {
        a->followObject();
        a->pushSettings();
    }
    world_.update(dtSeconds);
    for (NavMeshAgent* a : agents_) {
        a->placeObject();
    }
}

}  // namespace rf
