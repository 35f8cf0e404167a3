// Character: on each character template of the shop; its index, price, free flag and unlock key.
// The unlock key carID is the scene object's name in upper case, set when the component is
// created (a clone keeps its template's name, so "Viper" stores under "VIPER"); the character is
// unlocked when it is free or the store holds exactly 1 under that key.
//
// The lock tint is drawn by every MeshRenderer of the figure: our materials carry the figure's
// own colours in "_Color", so the tint goes to "_TintColor", which multiplies them; white shows
// the figure as made. The tint's alpha is not applied (the figures stay opaque).
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/type_registry.h"

class Character : public rf::Component {
  public:
    int characterSequenceNumber = 0;  // index in CharacterManager's list, set by the shop
    int price = 0;                    // coins needed to unlock, >= 0
    bool isFree = false;              // always unlocked, never shows a price
    std::string carID;                // the unlock key (set at creation)

    // Free, or the store holds 1 under carID.
    bool IsUnlocked() const;
    // True when the character is (now) unlocked: a locked one is bought when the coin manager
    // holds at least price (stores 1 under carID, saves the store, then removes the coins);
    // false, changing nothing, when the coins are short or no coin manager exists.
    bool Unlock();
    // Multiplies the colours of every renderer of the figure by tint (rgb).
    void setTint(rf::Color tint);

    void onCreate() override;

    static void describe(rf::TypeBuilder<Character>& t) {
        t.field("characterSequenceNumber", &Character::characterSequenceNumber);
        t.field("price", &Character::price).field("isFree", &Character::isFree);
        t.field("carID", &Character::carID);
    }
};
