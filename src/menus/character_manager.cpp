/*
 * Keeps no copy of the chosen index in the component: each read goes to the stored progress, and
 * each write is flushed at once.
 */
#include "menus/character_manager.h"

#include "menus/persistent_singleton.h"
#include "mission/stored_progress.h"

void CharacterManager::onCreate() {
    menus::claimInstance(*this, Instance);
}

int CharacterManager::CurrentCharacterIndex() const {
    return mission::readStored(CURRENT_CHARACTER_KEY, mission::defaults::kCurrentCharacter);
}

void CharacterManager::setCurrentCharacterIndex(int index) {
    mission::writeStored(CURRENT_CHARACTER_KEY, index);
    mission::flushStored();
}
