#include "toolkit/character_types.h"

#include "enemies/enemies_types.h"
#include "modes/modes_types.h"
#include "platform/animation/animation_registration.h"
#include "platform/audio/audio_registration.h"
#include "platform/core/type_registry.h"
#include "platform/physics/physics_registration.h"
#include "platform/render/render_registration.h"
#include "platform/ui/ui_types.h"
#include "toolkit/character_inputs.h"
#include "toolkit/local_players.h"
#include "toolkit/pickup_placeholder.h"
#include "toolkit/top_down_char_controller.h"
#include "toolkit/top_down_char_inventory.h"

namespace toolkit {

void registerCharacterTypes() {
    // The character's fields name bodies, colliders, renderers, animators, audio, UI, the
    // camera rig and the settings: their types must be known to read them.
    rf::registerPhysicsTypes();
    rf::registerRenderTypes();
    rf::registerAnimationTypes();
    rf::registerAudioTypes();
    rf::registerUiTypes();
    registerEnemyTypes();
    registerModesTypes();
    rf::TypeRegistry& r = rf::TypeRegistry::global();
    r.add<VexTopDownCharController>("VexTopDownCharController");
    r.add<VexTopDownCharInventory>("VexTopDownCharInventory");
    r.add<CharacterInputs>("CharacterInputs");
    r.add<LocalPlayers>("LocalPlayers");
    r.add<PickupPlaceholder>("PickupPlaceholder");
}

}  // namespace toolkit
