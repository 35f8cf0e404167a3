/*
 * Leaves the shop through the engine's load request.
 */
#include "menus/shop_manager.h"

#include "mission/stored_progress.h"
#include "platform/core/engine.h"

void ShopManager::LoadMenu() {
    rf::Engine::get().requestLoad(mission::scenes::kMenu);
}
