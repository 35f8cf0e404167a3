/*
 * Registers the navigation surface and agent component types by name in the global type registry,
 * through one free function.
 */
#include "platform/navigation/navigation_registration.h"

#include "platform/core/type_registry.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/navigation/nav_mesh_surface.h"

namespace rf {

void registerNavigationTypes() {
    TypeRegistry& registry = TypeRegistry::global();
    registry.add<NavMeshSurface>("NavMeshSurface");
    registry.add<NavMeshAgent>("NavMeshAgent");
}

}  // namespace rf
