// CharacterManager: the persistent character library. It owns the list of character templates,
// whose order gives the character indices (and must match the mission's player rigs), and the
// stored current index "KOPA_CURRENT_CHARACTER".
//
// Persistent single instance: the first one becomes Instance and its object survives scene
// loads; a later one (from another scene's data) removes its own object at once and does
// nothing else.
#pragma once

#include <string_view>
#include <vector>

#include "mission/stored_progress.h"
#include "platform/core/component.h"
#include "platform/core/type_registry.h"

class CharacterManager : public rf::Component {
  public:
    inline static rf::Ref<CharacterManager> Instance;
    static constexpr std::string_view CURRENT_CHARACTER_KEY = mission::keys::kCurrentCharacter;

    std::vector<rf::ObjectRef> characters;  // character templates, in index order

    // The stored index (default 0), as stored: the shop clamps it to the list.
    int CurrentCharacterIndex() const;
    // Stores the index and saves the store at once.
    void setCurrentCharacterIndex(int index);

    void onCreate() override;

    static void describe(rf::TypeBuilder<CharacterManager>& t) {
        t.field("characters", &CharacterManager::characters);
    }
};
