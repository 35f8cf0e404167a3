/*
 * Fills both texts once from stored progress when the result screen is created; the scene's name
 * decides how the stored level is read. After that only the button handlers act, each requesting a
 * scene load and writing nothing to the store.
 */
#include "menus/ui_manager.h"

#include "menus/menu_texts.h"
#include "mission/stored_progress.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"

void UIManager::onCreate() {
    rf::Input::setCursorLocked(false);
    CurrentLevel = mission::readStored(mission::keys::kLevel, mission::defaults::kLevel);
    // A stored 4 in the win scene is passed on as index 3, elsewhere as 4. The subtraction runs in
    // 64 bits, so the lowest stored value cannot overflow.
    const bool won = object().scene().name() == mission::scenes::kGameWin;
    // After a win the store already holds the next mission's index: the one played is one less.
    CurrentLevelText->text =
        menus::missionText(mission::missionNumber(won ? int64_t(CurrentLevel) - 1 : CurrentLevel));
    Totalcoins->text =
        menus::coinsText(mission::readStored(mission::keys::kCoins, mission::defaults::kCoins));
}

void UIManager::LoadMenu() {
    rf::Engine::get().requestLoad(mission::scenes::kMenu);
}

void UIManager::Shop() {
    rf::Engine::get().requestLoad(mission::scenes::kShop);
}

void UIManager::Restart() {
    rf::Engine::get().requestLoad(mission::scenes::kGame);
}
