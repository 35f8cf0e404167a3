// MenuManager: the menu scene's button handlers. At creation it shows the mission to play
// ("MISSION: " and the stored "Level" + 1) and the stored coins ("$" and "COINS"); its buttons
// load scenes, open the store pages and share.
//
// The four text fields are scene data; left empty, they take the shipped link settings
// (assets/settings/links.json: rateUs, moreGames, share.subject, share.body), so the addresses
// live in one place. Addresses go through openLink(): only http and https are opened.
//
// By name (button bindings): LoadLevel, Restart, Home, Shop, RateUs, MoreGames, ShareClick.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/type_registry.h"
#include "platform/ui/ui_text.h"

class MenuManager : public rf::Component {
  public:
    std::string RateUsUrl;                 // the store page of the rate button
    std::string MoreGamesURL;              // the page of the more-games button
    rf::Ref<rf::UiText> CurrentLevelText;  // shows the mission number
    rf::Ref<rf::UiText> Totalcoins;        // shows the coins
    std::string Subject;                   // subject line of a share
    std::string Body;                      // text of a share
    int CurrentLevel = 0;                  // the stored "Level" read at creation

    void LoadLevel();  // scene "Game"
    void Restart();    // scene "Game"
    void Home();       // scene "Menu"
    void Shop();       // scene "Shop"
    void RateUs();
    void MoreGames();
    // One share request per call, presented at the end of the frame.
    void ShareClick();

    void onCreate() override;
    // Starts the menu music (see Kopa::SoundManager).
    void onStart() override;

    static void describe(rf::TypeBuilder<MenuManager>& t) {
        t.field("RateUsUrl", &MenuManager::RateUsUrl);
        t.field("MoreGamesURL", &MenuManager::MoreGamesURL);
        t.field("CurrentLevelText", &MenuManager::CurrentLevelText);
        t.field("Totalcoins", &MenuManager::Totalcoins);
        t.field("Subject", &MenuManager::Subject).field("Body", &MenuManager::Body);
        t.field("CurrentLevel", &MenuManager::CurrentLevel);
        t.op("LoadLevel", &MenuManager::LoadLevel).op("Restart", &MenuManager::Restart);
        t.op("Home", &MenuManager::Home).op("Shop", &MenuManager::Shop);
        t.op("RateUs", &MenuManager::RateUs).op("MoreGames", &MenuManager::MoreGames);
        t.op("ShareClick", &MenuManager::ShareClick);
    }
};
