// ShopCharacterLabel: names the shop's centred character and says whether it is free, owned or
// still locked, so the player knows what the select and unlock buttons act on.
#pragma once

#include <string>

#include "menus/character_scroller.h"
#include "platform/core/component.h"
#include "platform/core/type_registry.h"
#include "platform/ui/ui_text.h"

class ShopCharacterLabel : public rf::Component {
  public:
    rf::Ref<CharacterScroller> scroller;
    rf::Ref<rf::UiText> nameText;   // the character's name in capitals
    rf::Ref<rf::UiText> stateText;  // "FREE", "OWNED" or "LOCKED"; may be empty

    void onFrame() override;

    static void describe(rf::TypeBuilder<ShopCharacterLabel>& t) {
        t.field("scroller", &ShopCharacterLabel::scroller);
        t.field("nameText", &ShopCharacterLabel::nameText);
        t.field("stateText", &ShopCharacterLabel::stateText);
    }

  private:
    const rf::SceneObject* shownCharacter_ = nullptr;
    const char* shownState_ = nullptr;
};
