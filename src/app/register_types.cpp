/*
 * Calls the registration function of each module in one fixed sequence, from the engine's modules
 * to the sample and the game's own. The harness looks up the target of a "send" event by type name
 * in the registry, so a component type that never gets registered cannot be reached by a script.
 */
#include "app/register_types.h"

#include "app/sample/sample_components.h"
#include "enemies/enemies_types.h"
#include "menus/menus_types.h"
#include "mission/mission_types.h"
#include "modes/modes_types.h"
#include "platform/animation/animation_registration.h"
#include "platform/audio/audio_registration.h"
#include "platform/navigation/navigation_registration.h"
#include "platform/physics/physics_registration.h"
#include "platform/render/render_registration.h"
#include "platform/ui/ui_types.h"
#include "player/player_types.h"
#include "toolkit/toolkit_types.h"

namespace rf::app {

void registerAllTypes() {
    registerAnimationTypes();
    registerAudioTypes();
    registerPhysicsTypes();
    registerNavigationTypes();
    registerRenderTypes();
    registerUiTypes();
    sample::registerSampleTypes();
    registerMissionTypes();
    registerMenuTypes();
    registerPlayerTypes();
    registerToolkitTypes();
    registerEnemyTypes();
    registerModesTypes();
}

}  // namespace rf::app
