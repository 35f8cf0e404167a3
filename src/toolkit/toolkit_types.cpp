#include "toolkit/toolkit_types.h"

#include "toolkit/character_types.h"

void registerToolkitTypes() {
    toolkit::registerCharacterTypes();
}
