#include "modes/modes_types.h"

#include "modes/player_info.h"
#include "modes/player_settings.h"
#include "platform/core/type_registry.h"

void registerModesTypes() {
    rf::TypeRegistry& r = rf::TypeRegistry::global();
    r.add<modes::VexPlayerSettings>("VexPlayerSettings");
    r.add<modes::VexLevelSettings>("VexLevelSettings");
    r.add<modes::VexPlayerInfo>("VexPlayerInfo");
}
