// NavigationSystem: the navigation area's part in the frame loop. It owns the NavWorld of the
// live scene (the meshes of enabled NavMeshSurfaces and the enabled NavMeshAgents) and moves the
// agents once per frame, in the engine's animation phase (engine.h step 6), by the scaled frame
// time: agents whose objects were moved by code are warped, the agents' fields are pushed, the
// world advances, and each agent's object is placed where its agent is. At time scale 0 nothing
// moves.
//
// It runs in the Navigation phase, after the animation pass, so a velocity set from root motion
// in that pass moves the agent in the same frame, and late per-frame hooks see the agents' new
// placement. The engine builder (platform/assembly/engine_builder.h) makes one for the engine's
// whole life.
// The world lives as long as the system: a scene load takes out what its destroyed objects
// carried. Navigation components work without one (see their headers).
#pragma once

#include <cstddef>
#include <vector>

#include "platform/core/engine.h"
#include "platform/navigation/nav_world.h"

namespace rf {

class NavMeshAgent;
class NavMeshSurface;

class NavigationSystem : public EngineSystem {
  public:
    NavigationSystem();
    // Leaves the engine and navigationSystem() if it is there, and lets go of every component.
    ~NavigationSystem() override;
    NavigationSystem(const NavigationSystem&) = delete;
    NavigationSystem& operator=(const NavigationSystem&) = delete;

    NavWorld& world() { return world_; }
    const NavWorld& world() const { return world_; }
    // Components in the world (for tests and diagnostics).
    size_t agentCount() const { return agents_.size(); }
    size_t surfaceCount() const { return surfaces_.size(); }

    FramePhases phases() const override { return {FramePhase::Navigation}; }
    void run(FramePhase, float dtSeconds) override { animate(dtSeconds); }
    void animate(float dtSeconds);

  private:
    friend class NavMeshAgent;
    friend class NavMeshSurface;
    void addAgent(NavMeshAgent& agent);
    void removeAgent(NavMeshAgent& agent);
    void addSurface(NavMeshSurface& surface);
    void removeSurface(NavMeshSurface& surface);

    NavWorld world_;
    std::vector<NavMeshAgent*> agents_;  // index kept in each agent
    std::vector<NavMeshSurface*> surfaces_;
};

// The running engine's navigation system, or nullptr.
NavigationSystem* navigationSystem();

}  // namespace rf
