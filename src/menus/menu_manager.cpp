/*
 * Fills the menu's texts once, at creation, from the stored progress, and turns each button click
 * into a request to the engine, the link opener or the share coroutine. The texts are not
 * refreshed later, so coins or a level stored while the scene stays open do not show here.
 */
#include "menus/menu_manager.h"

#include "menus/link_defaults.h"
#include "menus/menu_texts.h"
#include "menus/share_sequence.h"
#include "menus/sound_manager.h"
#include "mission/stored_progress.h"
#include "platform/core/engine.h"
#include "platform/services/outside_links.h"

void MenuManager::onCreate() {
    menus::takeLinkDefaults(RateUsUrl, MoreGamesURL, Subject, Body);
    CurrentLevel = mission::readStored(mission::keys::kLevel, mission::defaults::kLevel);
    // Both text references are required: neither is tested before use.
    CurrentLevelText->text = menus::missionText(mission::missionNumber(CurrentLevel));
    Totalcoins->text =
        menus::coinsText(mission::readStored(mission::keys::kCoins, mission::defaults::kCoins));
}

void MenuManager::onStart() {
    // Without a living sound manager the reference is empty and the menu runs without music.
    if (Kopa::SoundManager* sound = Kopa::SoundManager::Instance.get()) {
        sound->PlayMenuMusic();
    }
}

void MenuManager::LoadLevel() {
    rf::Engine::get().requestLoad(mission::scenes::kGame);
}

void MenuManager::Restart() {
    rf::Engine::get().requestLoad(mission::scenes::kGame);
}

void MenuManager::Home() {
    rf::Engine::get().requestLoad(mission::scenes::kMenu);
}

void MenuManager::Shop() {
    rf::Engine::get().requestLoad(mission::scenes::kShop);
}

void MenuManager::RateUs() {
    rf::openLink(RateUsUrl);
}

void MenuManager::MoreGames() {
    rf::openLink(MoreGamesURL);
}

void MenuManager::ShareClick() {
    startCoroutine(menus::shareAtEndOfFrame(Subject, Body));
}
