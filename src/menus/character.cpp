/*
 * Ties a shop character to its stored unlock flag and the coin balance. onCreate must run first,
 * because carID is the key for both reading and writing that flag.
 */
#include "menus/character.h"

#include <vector>

#include "menus/coin_manager.h"
#include "mission/stored_progress.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/render/mesh_renderer.h"

void Character::onCreate() {
    carID = mission::unlockKey(object().name());
}

bool Character::IsUnlocked() const {
    return isFree || mission::readStored(carID, mission::defaults::kUnlocked) == 1;
}

bool Character::Unlock() {
    if (IsUnlocked()) {
        return true;
    }
    Kopa::CoinManager* coins = Kopa::CoinManager::Instance.get();
    if (!coins) {
        rf::logWarning("Character \"" + carID + "\": no coin manager, it stays locked");
        return false;
    }
    // A balance equal to the price is enough: 100 coins buy a price of 100.
    if (coins->Coins < price) {
        return false;
    }
    // The unlock is saved before the coins go, so an interruption in between cannot cost the
    // player coins without the character.
    mission::writeStored(carID, 1);
    mission::flushStored();
    coins->RemoveCoins(price);
    return true;
}

void Character::setTint(rf::Color tint) {
    std::vector<rf::MeshRenderer*> renderers;
    object().getComponentsInChildren(renderers, true);
    for (rf::MeshRenderer* r : renderers) {
        r->setColor("_TintColor", {tint.r, tint.g, tint.b, 1});
    }
}
