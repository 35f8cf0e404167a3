// UIManager: the button handlers of both result screens. At creation it shows the mission just
// played and the stored coins. The mission run stores "Level" + 1 before it loads "GameWin", so
// in the scene "GameWin" the stored "Level" is shown as it is, and in any other scene
// ("GameOver") the stored "Level" + 1: both name the mission that was just played.
//
// By name (button bindings): LoadMenu, Shop, Restart (the stored mission: after a win the next
// one, after a loss the same one).
#pragma once

#include "platform/core/component.h"
#include "platform/core/type_registry.h"
#include "platform/ui/ui_text.h"

class UIManager : public rf::Component {
  public:
    rf::Ref<rf::UiText> CurrentLevelText;  // shows the mission number
    rf::Ref<rf::UiText> Totalcoins;        // shows the coins
    int CurrentLevel = 0;                  // the stored "Level" read at creation

    void LoadMenu();  // scene "Menu"
    void Shop();      // scene "Shop"
    void Restart();   // scene "Game"

    void onCreate() override;

    static void describe(rf::TypeBuilder<UIManager>& t) {
        t.field("CurrentLevelText", &UIManager::CurrentLevelText);
        t.field("Totalcoins", &UIManager::Totalcoins);
        t.field("CurrentLevel", &UIManager::CurrentLevel);
        t.op("LoadMenu", &UIManager::LoadMenu).op("Shop", &UIManager::Shop);
        t.op("Restart", &UIManager::Restart);
    }
};
