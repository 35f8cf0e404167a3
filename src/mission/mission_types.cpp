#include "mission/mission_types.h"

#include "mission/cabin_ride.h"
#include "mission/damage_flash.h"
#include "mission/floor_manager.h"
#include "mission/game_manager.h"
#include "mission/helicopter.h"
#include "mission/level_maker.h"
#include "mission/pause_menu.h"
#include "platform/animation/animation_registration.h"
#include "platform/core/type_registry.h"
#include "platform/ui/ui_types.h"

void registerMissionTypes() {
    // The run's fields name UI texts, images and an animator: their types must be known to read
    // them.
    rf::registerUiTypes();
    rf::registerAnimationTypes();
    rf::TypeRegistry& r = rf::TypeRegistry::global();
    r.add<CabinSway>("CabinSway");
    r.add<RotorShadow>("RotorShadow");
    r.add<DamageFlash>("DamageFlash");
    r.add<FloorManager>("FloorManager");
    r.add<GameManager>("GameManager");
    r.add<Helicopter>("Helicopter");
    r.add<LevelMaker>("LevelMaker");
    r.add<PauseMenu>("PauseMenu");
}
