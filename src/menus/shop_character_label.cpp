/*
 * Polls the scroller's centred character each frame and rewrites the labels only when the
 * character or its state differs from what was last shown.
 */
#include "menus/shop_character_label.h"

#include "menus/character.h"
#include "platform/core/scene_object.h"

void ShopCharacterLabel::onFrame() {
    const rf::SceneObject* centred = scroller->currentCharacter.get();
    const Character* character = centred ? centred->getComponent<Character>() : nullptr;
    if (!character) {
        return;
    }
    // isFree is asked first, so a free character never reads "OWNED".
    const char* state = character->isFree ? "FREE" : character->IsUnlocked() ? "OWNED" : "LOCKED";
    // Both state pointers come from the literals in the expression above, so comparing addresses
    // is enough.
    if (centred == shownCharacter_ && state == shownState_) {
        return;
    }
    shownCharacter_ = centred;
    shownState_ = state;
    nameText->text = character->carID;
    if (rf::UiText* s = stateText.get()) {
        s->text = state;
    }
}
