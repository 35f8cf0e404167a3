// Registers the navigation components with the type registry, so scene data can name them:
// "NavMeshSurface" and "NavMeshAgent". Call once at start-up, before any scene loads.
#pragma once

namespace rf {

void registerNavigationTypes();

}  // namespace rf
